#pragma once

#include "entrykeytexts.h"

#include "dict/dictionary.h"
#include "query/keysearch.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Where the keys file of a loaded folder comes from: the folder, the identities its files had
// before the load, and the line starts the load read (for the stamp the file is made under).
struct KeysFileSource {
    QString folder;
    FolderIdentity before;
    LineStartIndexes indexes;
};

// The search's keys of one loaded dictionary: each side's entry texts in search-key bytes,
// back to back. With them a scan reads one contiguous buffer; without them it converts entry
// by entry, with the same results. They belong to the dictionary they were made of and are
// used for no other. They are the side's keys file beside the folder's stamp, checked whole
// and mapped (the same file the command-line tool reads, made when missing), or else made
// in memory.
class SearchKeys {
public:
    using SideBuilder =
        std::function<EntryKeyTexts(const Dictionary &, Side, const std::atomic<bool> *)>;

    // Makes both sides' keys: from the keys files of `file`'s folder when it is given (and no
    // side builder is), else in memory; nothing when `cancelled` was set meanwhile. Running
    // out of memory is left to the caller.
    static std::shared_ptr<const SearchKeys>
    build(const std::shared_ptr<const Dictionary> &dictionary,
          const std::atomic<bool> *cancelled = nullptr, const SideBuilder &buildSide = {},
          const KeysFileSource *file = nullptr);

    // The side's keys when these were made of `dictionary`, else null.
    const KeyTextsView *side(const Dictionary &dictionary, Side side) const;
    // Whether the side's keys are a mapped keys file.
    bool mapped(Side side) const { return m_sides[index(side)].file != nullptr; }

private:
    static std::size_t index(Side side) { return side == Side::pl ? 0 : 1; }
    struct SideKeys {
        EntryKeyTexts built;
        std::unique_ptr<KeySearch> file;
        KeyTextsView view;
    };
    std::weak_ptr<const Dictionary> m_dictionary;
    const Dictionary *m_address = nullptr;
    std::array<SideKeys, 2> m_sides;
};

// The keys of a side when `keys` belong to `dictionary`; null otherwise (or for null keys).
inline const KeyTextsView *keyTextsFor(const SearchKeys *keys, const Dictionary &dictionary,
                                       Side side)
{
    return keys ? keys->side(dictionary, side) : nullptr;
}
