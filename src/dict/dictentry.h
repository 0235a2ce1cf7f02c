#pragma once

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

// The little-endian 32-bit word at `bytes`.
inline std::uint32_t littleEndianWord(const char *bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

// The entry stored at `record` (12 bytes, little-endian).
inline DictEntry entryFromRecord(const char *record)
{
    return {std::int32_t(littleEndianWord(record)), std::int32_t(littleEndianWord(record + 4)),
            std::int32_t(littleEndianWord(record + 8))};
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
