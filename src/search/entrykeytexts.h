#pragma once

#include "dict/dictionary.h"

#include <QString>

#include <atomic>
#include <memory>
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

// Stops early, returning an incomplete result, once `cancelled` is set.
EntryKeyTexts buildEntryKeyTexts(const Dictionary &dictionary, Side side,
                                 const std::atomic<bool> *cancelled = nullptr);

// Writes the keys of entry `row`'s display text into `keys`, reusing its buffer.
void entryKeysInto(const Dictionary &dictionary, Side side, qsizetype row, QString &keys);
