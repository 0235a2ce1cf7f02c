#include "checksums.h"

#include "linelist.h"

#include <QtEndian>

quint32 textChecksum(const LineList &lines)
{
    // Lines hold no breaks and nothing marks where one ends, so folding the
    // joined text backwards is the same as folding line by line from the last.
    const QStringView text = lines.joinedText();
    quint32 value = 0;
    for (auto p = text.utf16() + text.size(); p != text.utf16();)
        value = checksumFold(value, *--p);
    return value;
}

quint32 tableChecksum(EntrySpan entries)
{
    quint32 value = 0;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        value = checksumFold(value, quint32(it->head));
        value = checksumFold(value, quint32(it->trans));
        value = checksumFold(value, quint32(it->comment));
    }
    return value;
}

quint32 combinedChecksum(const quint32 *fiveWords)
{
    quint32 value = 0;
    for (int i = 0; i < 5; ++i)
        value = checksumFold(value, fiveWords[i]);
    return value;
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
    return QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
}
