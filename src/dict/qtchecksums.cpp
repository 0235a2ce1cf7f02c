#include "qtchecksums.h"

#include "qtlinelist.h"

quint32 textChecksum(const LineList &lines)
{
    const QStringView text = lines.joinedText();
    return joinedTextChecksum({text.utf16(), std::size_t(text.size())});
}

bool isSelfConsistent(const ChecksumWords &words)
{
    return combinedChecksum(words.data()) == words[5];
}

QString checksumHex(quint32 word)
{
    return QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
}
