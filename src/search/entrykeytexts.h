#pragma once

#include "format/keyscan.h"

#include "dict/dictionary.h"

#include <QString>

#include <atomic>

// The display texts of all entries of one side in search-key bytes (format/collation.h),
// laid back to back in table order, each followed by the byte 0, the key of U+0000, which no
// phrase field can hold. Scans then read one contiguous buffer instead of three line stores
// at random places; the same bytes as a keys file holds.
using EntryKeyTexts = KeyTexts;

// Stops early, returning an incomplete result, once `cancelled` is set; empty (no entries)
// when the keys would pass MaxKeyBytes.
EntryKeyTexts buildEntryKeyTexts(const Dictionary &dictionary, Side side,
                                 const std::atomic<bool> *cancelled = nullptr);

// Writes the keys of entry `row`'s display text into `keys`, reusing its buffer.
void entryKeysInto(const Dictionary &dictionary, Side side, qsizetype row, QString &keys);
