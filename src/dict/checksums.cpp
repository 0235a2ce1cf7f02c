/*
 * Checksums a line store's joined text, decodes the stored words and checks them against each
 * other, and formats one for display.
 */
#include "checksums.h"

#include "linelist.h"

#include <QtEndian>

quint32 textChecksum(const LineList &lines)
{
    const QStringView text = lines.joinedText();
    return joinedTextChecksum({text.utf16(), std::size_t(text.size())});
}

ChecksumWords checksumWordsFromBytes(const char *bytes)
{
    ChecksumWords words{};
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = qFromLittleEndian<quint32>(bytes + 4 * i);
    return words;
}

bool isSelfConsistent(const ChecksumWords &words)
{
    return combinedChecksum(words.data()) == words[5];
}

QString checksumHex(quint32 word)
{
    // Padded with zeros to eight digits, then upper-cased: 0xbeef gives 0000BEEF.
    return QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
}
