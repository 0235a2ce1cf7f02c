#pragma once

#include <QtGlobal>

#include <span>

// One dictionary entry: line numbers of the headword and the translation in their
// stores, and of the comment in the comment store (-1 for none). Stored on disk as
// three little-endian 32-bit integers, 12 bytes per record.
struct DictEntry {
    qint32 head = 0;
    qint32 trans = 0;
    qint32 comment = -1;

    friend bool operator==(const DictEntry &, const DictEntry &) = default;
};
static_assert(sizeof(DictEntry) == 12, "entry tables are read straight into DictEntry arrays");

using EntrySpan = std::span<const DictEntry>;

inline constexpr qint32 NoComment = -1;
inline constexpr int EntryRecordSize = 12;
