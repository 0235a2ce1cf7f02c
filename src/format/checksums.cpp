#include "checksums.h"

#include "littleendian.h"

ChecksumWords checksumWordsFromBytes(const char *bytes)
{
    ChecksumWords words{};
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = fromLittleEndian<std::uint32_t>(bytes + 4 * i);
    return words;
}

std::uint32_t joinedTextChecksum(std::u16string_view joinedLines)
{
    std::uint32_t value = 0;
    for (auto p = joinedLines.rbegin(); p != joinedLines.rend(); ++p)
        value = checksumFold(value, *p);
    return value;
}

std::uint32_t tableChecksum(EntrySpan entries)
{
    return tableChecksumOf(entries.size(), [&](std::size_t i) { return entries[i]; });
}

std::uint32_t combinedChecksum(const std::uint32_t *fiveWords)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i)
        value = checksumFold(value, fiveWords[i]);
    return value;
}
