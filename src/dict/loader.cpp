#include "loader.h"

#include "fileoperations.h"
#include "format/linelist.h"

#include <QFile>

#include <new>

namespace {

LoadResult failure(DataFile file, const QString &reason)
{
    return {nullptr, dataFileName(file), reason, {}};
}

// Reads all whole 12-byte records of an open table file in one read.
Status readEntryTable(QFile &file, std::vector<DictEntry> &entries)
{
    const qint64 count = file.size() / EntryRecordSize;
    if (count > MaxEntryCount) {
        return Status::failure(
            QStringLiteral("%1 entries; at most %2 can be shown").arg(count).arg(MaxEntryCount));
    }
    entries.resize(std::size_t(count));
    const qint64 bytes = count * EntryRecordSize;
    if (bytes > 0 && file.read(reinterpret_cast<char *>(entries.data()), bytes) != bytes) {
        return Status::failure(file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("the file became shorter while it was read"));
    }
    entriesFromLittleEndian(entries);
    return Status::success();
}

// Which file a checksum difference blames. Word k belongs to data file k, but a checksum
// file whose own words disagree, or that disagrees with more than one data file, is far
// likelier to be the damaged one.
LoadResult checksumFailure(const ChecksumWords &computed, const ChecksumWords &stored)
{
    if (!isSelfConsistent(stored)) {
        return failure(
            DataFile::Checksums,
            QStringLiteral("damaged: word 6 (%1) is not the combined checksum of "
                           "words 1 to 5 (%2)")
                .arg(checksumHex(stored[5]), checksumHex(combinedChecksum(stored.data()))));
    }
    QStringList differing;
    int first = -1;
    for (int k = 0; k < 5; ++k) {
        if (computed[std::size_t(k)] != stored[std::size_t(k)]) {
            differing << dataFileName(DataFile(k));
            if (first < 0)
                first = k;
        }
    }
    if (differing.size() > 1) {
        return failure(
            DataFile::Checksums,
            QStringLiteral("does not match %1").arg(differing.join(QStringLiteral(", "))));
    }
    return failure(DataFile(first), QStringLiteral("checksum %1 does not match tcrc.bin (%2)")
                                        .arg(checksumHex(computed[std::size_t(first)]),
                                             checksumHex(stored[std::size_t(first)])));
}

LoadResult loadUnchecked(const DataFilePaths &paths, DataFile &current, LineStartIndexes *indexes)
{
    const auto path = [&](DataFile file) { return paths[std::size_t(file)]; };
    auto dict = std::make_shared<Dictionary>();

    const std::pair<DataFile, LineList *> texts[] = {
        {DataFile::PolishLines, &dict->plLines},
        {DataFile::EsperantoLines, &dict->eoLines},
        {DataFile::Comments, &dict->coLines},
        {DataFile::ProgramId, &dict->idLines},
    };
    for (const auto &[file, lines] : texts) {
        current = file;
        const Result<QByteArray> bytes = readRegularFile(path(file));
        if (!bytes)
            return failure(file, bytes.error());
        if (const Status decoded = lines->setFromUtf8(*bytes); !decoded)
            return failure(file, decoded.error());
        // The byte offsets of the lines, for a reader that will not decode them all.
        if (indexes && file != DataFile::ProgramId)
            (*indexes)[std::size_t(file)] = utf8LineStarts(
                std::string_view(bytes->constData(), std::size_t(bytes->size())), lines->count());
    }
    if (dict->idLines.isEmpty())
        return failure(DataFile::ProgramId, QStringLiteral("no identification line"));

    QFile plTable(path(DataFile::PolishEntries));
    if (const Status opened = openRegularFile(plTable); !opened)
        return failure(DataFile::PolishEntries, opened.error());
    QFile eoTable(path(DataFile::EsperantoEntries));
    if (const Status opened = openRegularFile(eoTable); !opened)
        return failure(DataFile::EsperantoEntries, opened.error());
    QFile crcFile(path(DataFile::Checksums));
    if (const Status opened = openRegularFile(crcFile); !opened)
        return failure(DataFile::Checksums, opened.error());

    current = DataFile::Checksums;
    const QByteArray crcBytes = crcFile.read(ChecksumFileSize);
    if (crcBytes.size() < ChecksumFileSize)
        return failure(DataFile::Checksums, QStringLiteral("shorter than 24 bytes"));
    dict->storedChecksums = checksumWordsFromBytes(crcBytes.constData());
    crcFile.close();

    current = DataFile::PolishEntries;
    if (const Status read = readEntryTable(plTable, dict->plEntries); !read)
        return failure(DataFile::PolishEntries, read.error());
    current = DataFile::EsperantoEntries;
    if (const Status read = readEntryTable(eoTable, dict->eoEntries); !read)
        return failure(DataFile::EsperantoEntries, read.error());

    const ChecksumWords computed = dict->computeChecksums();
    if (computed != dict->storedChecksums)
        return checksumFailure(computed, dict->storedChecksums);
    return {std::move(dict), {}, {}, {}};
}

} // namespace

QString LoadResult::message() const
{
    return failedFile + QStringLiteral(": ") + reason;
}

LoadResult loadDictionaryFiles(const DataFilePaths &paths, LineStartIndexes *indexes)
{
    DataFile current = DataFile::PolishLines;
    LoadResult result;
    try {
        result = loadUnchecked(paths, current, indexes);
    } catch (const std::bad_alloc &) {
        result = failure(current, QStringLiteral("out of memory"));
    }
    if (!result.ok())
        result.failedPath = paths[std::size_t(dataFiles().indexOf(result.failedFile))];
    return result;
}

LoadResult loadDictionaryFiles(const QString &folder, LineStartIndexes *indexes)
{
    return loadDictionaryFiles(dataFilePaths(folder), indexes);
}
