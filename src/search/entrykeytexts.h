#pragma once

#include "format/keyscan.h"

#include "dict/dictionary.h"

#include <QString>

#include <atomic>
#include <memory>
#include <span>
#include <vector>

// The display texts of all entries of one side, converted to collation keys and laid
// back to back in table order, each followed by U+0000, which no phrase field can hold.
// Scans then read one contiguous buffer instead of three line stores at random places.
struct EntryKeyTexts {
    QString keys;
    // Where each entry starts in `keys`, and where the last one ends: made here...
    std::vector<qsizetype> starts;
    // ...or, for keys read from a file, borrowed from it (used instead of `starts` when set).
    std::span<const qsizetype> borrowedStarts;

    std::span<const qsizetype> startList() const
    {
        return borrowedStarts.empty() ? std::span<const qsizetype>(starts) : borrowedStarts;
    }
    // Entry i is keys[start(i), start(i + 1) - 1).
    qsizetype start(qsizetype i) const { return startList()[std::size_t(i)]; }
    qsizetype count() const { return qsizetype(startList().size()) - 1; }
    QStringView entry(qsizetype row) const
    {
        return QStringView(keys).sliced(start(row), start(row + 1) - start(row) - 1);
    }
    // The same texts as the scans take them.
    KeyTextsView view() const
    {
        return {std::u16string_view(reinterpret_cast<const char16_t *>(keys.utf16()),
                                    std::size_t(keys.size())),
                startList()};
    }
};
static_assert(std::is_same_v<KeyOffset, qsizetype>, "key texts are scanned in place");

// Stops early, returning an incomplete result, once `cancelled` is set.
EntryKeyTexts buildEntryKeyTexts(const Dictionary &dictionary, Side side,
                                 const std::atomic<bool> *cancelled = nullptr);

// Writes the keys of entry `row`'s display text into `keys`, reusing its buffer.
void entryKeysInto(const Dictionary &dictionary, Side side, qsizetype row, QString &keys);
