#pragma once

#include "dict/dictionary.h"

#include <QString>

#include <vector>

// The display texts of all entries of one side, converted to collation keys and laid
// back to back in table order, each followed by U+0000, which no phrase field can hold.
// Scans then read one contiguous buffer instead of three line stores at random places.
struct EntryKeyTexts {
    QString keys;
    std::vector<qsizetype> starts; // entry i is keys[starts[i], starts[i + 1] - 1)

    qsizetype count() const { return qsizetype(starts.size()) - 1; }
    QStringView entry(qsizetype row) const
    {
        const auto i = std::size_t(row);
        return QStringView(keys).sliced(starts[i], starts[i + 1] - starts[i] - 1);
    }
    // The entry that the key at `position` belongs to.
    qsizetype entryAt(qsizetype position) const;
};

inline constexpr char16_t EntryKeySeparator = u'\0';

EntryKeyTexts buildEntryKeyTexts(const Dictionary &dictionary, Side side);

// Makes the side's cache, once per dictionary. It costs about three scans entry by entry
// and pays from the fourth search on, so the window makes it while idle after a load and
// a one-shot search does without.
void prepareEntryKeyTexts(const Dictionary &dictionary, Side side);
// The side's cache, or null before prepareEntryKeyTexts().
const EntryKeyTexts *cachedEntryKeyTexts(const Dictionary &dictionary, Side side);

// Writes the keys of entry `row`'s display text into `keys`, reusing its buffer.
void entryKeysInto(const Dictionary &dictionary, Side side, qsizetype row, QString &keys);
