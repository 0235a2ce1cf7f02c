#pragma once

#include "littleendian.h"

#include <bit>
#include <cstdint>
#include <span>

// One dictionary entry: line numbers of the headword and the translation in their
// stores, and of the comment in the comment store (-1 for none). Stored on disk as
// three little-endian 32-bit integers, 12 bytes per record.
struct DictEntry {
    std::int32_t head = 0;
    std::int32_t trans = 0;
    std::int32_t comment = -1;

    friend bool operator==(const DictEntry &, const DictEntry &) = default;
};
static_assert(sizeof(DictEntry) == 12, "entry tables are read straight into DictEntry arrays");

using EntrySpan = std::span<const DictEntry>;

// The entry stored at `record` (12 bytes, little-endian).
inline DictEntry entryFromRecord(const char *record)
{
    return {fromLittleEndian<std::int32_t>(record), fromLittleEndian<std::int32_t>(record + 4),
            fromLittleEndian<std::int32_t>(record + 8)};
}

// Turns records read straight into DictEntry memory into this machine's byte order.
inline void entriesFromLittleEndian(std::span<DictEntry> entries)
{
    if constexpr (std::endian::native == std::endian::big) {
        for (DictEntry &e : entries)
            e = entryFromRecord(reinterpret_cast<const char *>(&e));
    }
}

inline constexpr std::int32_t NoComment = -1;
inline constexpr int EntryRecordSize = 12;
// The most entries a table may hold: rows are numbered with an int.
inline constexpr std::uint64_t MaxEntryCount = 2147483647;
