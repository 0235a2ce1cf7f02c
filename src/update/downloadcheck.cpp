#include "downloadcheck.h"

#include "dict/dictentry.h"
#include "dict/linelist.h"

#include <QtEndian>

#include <vector>

std::optional<ChecksumWords> parseChecksumFile(const QByteArray &bytes)
{
    if (bytes.size() < ChecksumFileSize)
        return std::nullopt;
    const ChecksumWords words = checksumWordsFromBytes(bytes.constData());
    if (!isSelfConsistent(words))
        return std::nullopt;
    return words;
}

std::optional<quint32> dataFileChecksum(int fileIndex, const QByteArray &bytes)
{
    if (fileIndex <= 2) {
        LineList lines;
        if (!lines.setFromUtf8(bytes))
            return std::nullopt;
        return textChecksum(lines);
    }
    const qsizetype count = bytes.size() / EntryRecordSize;
    std::vector<DictEntry> entries(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char *record = bytes.constData() + i * EntryRecordSize;
        entries[std::size_t(i)] = {qFromLittleEndian<qint32>(record),
                                   qFromLittleEndian<qint32>(record + 4),
                                   qFromLittleEndian<qint32>(record + 8)};
    }
    return tableChecksum(entries);
}
