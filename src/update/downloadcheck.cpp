#include "downloadcheck.h"

#include "dict/qtlinelist.h"
#include "format/dictentry.h"

#include <vector>

Result<ChecksumWords> parseChecksumFile(const QByteArray &bytes)
{
    if (bytes.size() < ChecksumFileSize)
        return Result<ChecksumWords>::failure(QStringLiteral("shorter than 24 bytes"));
    const ChecksumWords words = checksumWordsFromBytes(bytes.constData());
    if (!isSelfConsistent(words))
        return Result<ChecksumWords>::failure(
            QStringLiteral("word 6 is not the combined checksum of words 1 to 5"));
    return words;
}

Result<quint32> dataFileChecksum(int fileIndex, const QByteArray &bytes)
{
    if (fileIndex <= 2) {
        LineList lines;
        if (!lines.setFromUtf8(bytes))
            return Result<quint32>::failure(QStringLiteral("not valid UTF-8"));
        return textChecksum(lines);
    }
    const qsizetype count = bytes.size() / EntryRecordSize;
    std::vector<DictEntry> entries(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        entries[std::size_t(i)] = entryFromRecord(bytes.constData() + i * EntryRecordSize);
    return tableChecksum(entries);
}
