#pragma once

#include <QtEndian>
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

// The entry stored at `record` (12 bytes, little-endian).
inline DictEntry entryFromRecord(const char *record)
{
    return {qFromLittleEndian<qint32>(record), qFromLittleEndian<qint32>(record + 4),
            qFromLittleEndian<qint32>(record + 8)};
}

// Turns records read straight into DictEntry memory into this machine's byte order.
inline void entriesFromLittleEndian(std::span<DictEntry> entries)
{
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (DictEntry &e : entries)
            e = entryFromRecord(reinterpret_cast<const char *>(&e));
    }
}

inline constexpr qint32 NoComment = -1;
inline constexpr int EntryRecordSize = 12;
