#pragma once

#include "dictentry.h"

#include <QString>
#include <QtGlobal>

#include <array>

class LineList;

// The words of tcrc.bin: five file checksums, then their combined checksum.
using ChecksumWords = std::array<quint32, 6>;
inline constexpr int ChecksumFileSize = 24;

inline constexpr quint32 checksumFold(quint32 value, quint32 item)
{
    return ((value << 1) | (value >> 31)) ^ item;
}

// Lines from the last to the first, code units of each line from the last to the first.
quint32 textChecksum(const LineList &lines);
// Records from the last to the first; head, trans, comment of each.
quint32 tableChecksum(EntrySpan entries);
// The five file checksums in file order.
quint32 combinedChecksum(const quint32 *fiveWords);

// A word as eight upper-case hexadecimal digits, as the tool and the load errors show it.
QString checksumHex(quint32 word);

// Reads six little-endian words; `bytes` must hold at least 24 bytes.
ChecksumWords checksumWordsFromBytes(const char *bytes);
// True when word 5 is the combined checksum of words 0 to 4.
bool isSelfConsistent(const ChecksumWords &words);
