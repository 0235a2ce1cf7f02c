#pragma once

#include "entrykeytexts.h"

#include "dict/dictionary.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>

// The search's keys of one loaded dictionary: each side's entry texts in collation keys,
// back to back (EntryKeyTexts). With them a scan reads one contiguous buffer; without them
// it converts entry by entry, with the same results. They belong to the dictionary they
// were made of and are used for no other.
class SearchKeys {
public:
    using SideBuilder =
        std::function<EntryKeyTexts(const Dictionary &, Side, const std::atomic<bool> *)>;

    // Makes both sides' keys; nothing when `cancelled` was set meanwhile. Running out of
    // memory is left to the caller.
    static std::shared_ptr<const SearchKeys>
    build(const std::shared_ptr<const Dictionary> &dictionary,
          const std::atomic<bool> *cancelled = nullptr, const SideBuilder &buildSide = {});

    // The side's texts when these keys were made of `dictionary`, else null.
    const EntryKeyTexts *side(const Dictionary &dictionary, Side side) const;

private:
    std::weak_ptr<const Dictionary> m_dictionary;
    const Dictionary *m_address = nullptr;
    std::array<EntryKeyTexts, 2> m_sides;
};

// The keys' texts of a side when `keys` belong to `dictionary`; null otherwise (or for
// null keys).
inline const EntryKeyTexts *keyTextsFor(const SearchKeys *keys, const Dictionary &dictionary,
                                        Side side)
{
    return keys ? keys->side(dictionary, side) : nullptr;
}
