#pragma once

#include "dictentry.h"

#include <array>
#include <cstdint>
#include <string_view>

// The words of tcrc.bin: five file checksums, then their combined checksum.
using ChecksumWords = std::array<std::uint32_t, 6>;
inline constexpr int ChecksumFileSize = 24;

inline constexpr std::uint32_t checksumFold(std::uint32_t value, std::uint32_t item)
{
    return ((value << 1) | (value >> 31)) ^ item;
}

// Reads the six little-endian words of tcrc.bin; `bytes` must hold at least 24 bytes.
ChecksumWords checksumWordsFromBytes(const char *bytes);

// The checksum of a text store: its lines' code units folded from the last unit of the
// last line to the first of the first. Lines hold no breaks and nothing marks where one
// ends, so this is the fold of their joined text, backwards.
std::uint32_t joinedTextChecksum(std::u16string_view joinedLines);
// Records from the last to the first; head, trans, comment of each. `entryAt(i)` gives
// record i of `count`.
template <typename EntryAt> std::uint32_t tableChecksumOf(std::size_t count, const EntryAt &entryAt)
{
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        const DictEntry e = entryAt(i);
        value = checksumFold(value, std::uint32_t(e.head));
        value = checksumFold(value, std::uint32_t(e.trans));
        value = checksumFold(value, std::uint32_t(e.comment));
    }
    return value;
}
std::uint32_t tableChecksum(EntrySpan entries);
// The five file checksums in file order.
std::uint32_t combinedChecksum(const std::uint32_t *fiveWords);
