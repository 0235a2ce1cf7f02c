#include "loader.h"

#include "datafiles.h"

#include <QFile>
#include <QtEndian>

#include <new>

namespace {

LoadResult failure(DataFile file, const QString &reason)
{
    return {nullptr, dataFileName(file), reason};
}

bool openForReading(QFile &file, QString *error)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    *error = file.errorString();
    return false;
}

// Reads all whole 12-byte records of an open table file in one read.
bool readEntryTable(QFile &file, std::vector<DictEntry> &entries, QString *error)
{
    const qint64 count = file.size() / EntryRecordSize;
    entries.resize(std::size_t(count));
    const qint64 bytes = count * EntryRecordSize;
    if (bytes > 0 && file.read(reinterpret_cast<char *>(entries.data()), bytes) != bytes) {
        *error = file.error() != QFileDevice::NoError
                     ? file.errorString()
                     : QStringLiteral("file shorter than its size");
        return false;
    }
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (DictEntry &e : entries) {
            e.head = qFromLittleEndian(e.head);
            e.trans = qFromLittleEndian(e.trans);
            e.comment = qFromLittleEndian(e.comment);
        }
    }
    return true;
}

LoadResult loadUnchecked(const QString &folder)
{
    auto dict = std::make_shared<Dictionary>();
    QString error;

    const std::pair<DataFile, LineList *> texts[] = {
        {DataFile::PolishLines, &dict->plLines},
        {DataFile::EsperantoLines, &dict->eoLines},
        {DataFile::Comments, &dict->coLines},
        {DataFile::ProgramId, &dict->idLines},
    };
    for (const auto &[file, lines] : texts) {
        if (!lines->loadFromFile(dataFilePath(folder, file), &error))
            return failure(file, error);
    }
    if (dict->idLines.isEmpty())
        return failure(DataFile::ProgramId, QStringLiteral("no identification line"));

    QFile plTable(dataFilePath(folder, DataFile::PolishEntries));
    if (!openForReading(plTable, &error))
        return failure(DataFile::PolishEntries, error);
    QFile eoTable(dataFilePath(folder, DataFile::EsperantoEntries));
    if (!openForReading(eoTable, &error))
        return failure(DataFile::EsperantoEntries, error);
    QFile crcFile(dataFilePath(folder, DataFile::Checksums));
    if (!openForReading(crcFile, &error))
        return failure(DataFile::Checksums, error);

    const QByteArray crcBytes = crcFile.read(ChecksumFileSize);
    if (crcBytes.size() < ChecksumFileSize)
        return failure(DataFile::Checksums, QStringLiteral("shorter than 24 bytes"));
    dict->storedChecksums = checksumWordsFromBytes(crcBytes.constData());
    crcFile.close();

    if (!readEntryTable(plTable, dict->plEntries, &error))
        return failure(DataFile::PolishEntries, error);
    if (!readEntryTable(eoTable, dict->eoEntries, &error))
        return failure(DataFile::EsperantoEntries, error);

    const ChecksumWords computed = dict->computeChecksums();
    // Word k belongs to data file k; the combined word to tcrc.bin itself.
    for (int k = 0; k < 6; ++k) {
        if (computed[k] != dict->storedChecksums[k]) {
            return failure(DataFile(k), QStringLiteral("checksum %1 does not match tcrc.bin (%2)")
                                            .arg(checksumHex(computed[k]),
                                                 checksumHex(dict->storedChecksums[k])));
        }
    }
    return {std::move(dict), {}, {}};
}

} // namespace

LoadResult loadDictionaryFiles(const QString &folder)
{
    try {
        return loadUnchecked(folder);
    } catch (const std::bad_alloc &) {
        return {nullptr, QString(), QStringLiteral("out of memory")};
    }
}
