#include "datafolderreader.h"

#include "fileoperations.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>

#if !defined(Q_OS_WIN)
#include <unistd.h>
#endif

namespace {

// The length of a line's bytes up to the next line's start, less the one break (CR, LF or
// CR LF) that ends it there, if any.
qsizetype withoutBreak(const char *text, qsizetype length)
{
    if (length > 0 && text[length - 1] == '\n') {
        --length;
        if (length > 0 && text[length - 1] == '\r')
            --length;
    } else if (length > 0 && text[length - 1] == '\r') {
        --length;
    }
    return length;
}

} // namespace

Result<std::unique_ptr<DataFolderReader>> DataFolderReader::open(const QString &folder,
                                                                 const VerificationStamp &stamp)
{
    using Failure = Result<std::unique_ptr<DataFolderReader>>;
    std::unique_ptr<DataFolderReader> reader(new DataFolderReader);
    const auto openFile = [](QFile &file, const QString &path) {
        file.setFileName(path);
        // Unbuffered: each read is a few bytes at a place of its own.
        if (const Status opened = openRegularFile(file, QIODevice::Unbuffered); !opened)
            return Status::failure(path + QStringLiteral(": ") + opened.error());
        return Status::success();
    };
    const QString paths[FileCount] = {dataFilePath(folder, DataFile::PolishLines),
                                      dataFilePath(folder, DataFile::EsperantoLines),
                                      dataFilePath(folder, DataFile::Comments),
                                      dataFilePath(folder, DataFile::PolishEntries),
                                      dataFilePath(folder, DataFile::EsperantoEntries),
                                      stamp.stampPath};
    for (std::size_t f = 0; f < FileCount; ++f) {
        if (Status opened = openFile(reader->m_files[f], paths[f]); !opened)
            return Failure::failure(opened.error());
    }
    // Mapped: a lookup touches a few places of each file, a search that prints many entries
    // thousands, and each would otherwise be a system call. Tremvik never cuts a data file
    // short in place (updates and builds rename whole new files in), so the map stays whole
    // unless another program truncates the file during the few milliseconds of a query.
    for (std::size_t f = 0; f < FileCount; ++f) {
        const qint64 size = reader->m_files[f].size();
        reader->m_sizes[f] = size;
        if (size > 0)
            reader->m_maps[f] = reader->m_files[f].map(0, size);
    }
    reader->m_indexOffsets = stamp.indexOffsets;
    reader->m_lineCounts = stamp.lineCounts;
    for (std::size_t s = 0; s < 3; ++s) {
        char word[4];
        if (stamp.lineCounts[s] > 0 && reader->readAt(StampFile, stamp.indexOffsets[s], word, 4))
            reader->m_firstStarts[s] = qFromLittleEndian<quint32>(word);
    }
    reader->m_entryCounts = stamp.entryCounts;
    return reader;
}

bool DataFolderReader::readAt(int which, qint64 offset, char *to, qint64 size) const
{
    const std::size_t f = std::size_t(which);
    if (m_maps[f] && offset >= 0 && offset + size <= m_sizes[f]) {
        std::memcpy(to, m_maps[f] + offset, std::size_t(size));
        return true;
    }
    QFile &file = m_files[std::size_t(which)];
    bool complete = false;
#if defined(Q_OS_WIN)
    complete = file.seek(offset) && file.read(to, size) == size;
#else
    // A file that could not be mapped: one positioned read instead of a seek and a read.
    qint64 done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(file.handle(), to + done, std::size_t(size - done), off_t(offset + done));
        if (n <= 0 && !(n < 0 && errno == EINTR))
            break;
        if (n > 0)
            done += n;
    }
    complete = done == size;
#endif
    if (complete)
        return true;
    if (m_readError.isEmpty())
        m_readError = file.fileName() + QStringLiteral(" changed while it was read");
    std::fill(to, to + size, char(0));
    return false;
}

DictEntry DataFolderReader::entry(Side side, qsizetype row) const
{
    // An entry's texts are asked for one after another: read its record once.
    if (m_lastEntry.row == row && m_lastEntry.side == side)
        return m_lastEntry.entry;
    char record[EntryRecordSize];
    DictEntry e;
    if (!readAt(PolishTable + int(index(side)), qint64(row) * EntryRecordSize, record,
                EntryRecordSize))
        return e;
    e = entryFromRecord(record);
    m_lastEntry = {side, row, e};
    return e;
}

std::vector<DictEntry> DataFolderReader::entries(Side side) const
{
    std::vector<DictEntry> all(std::size_t(entryCount(side)));
    const qint64 bytes = qint64(all.size()) * EntryRecordSize;
    if (!readAt(PolishTable + int(index(side)), 0, reinterpret_cast<char *>(all.data()), bytes))
        return all;
    entriesFromLittleEndian(all);
    return all;
}

QByteArray DataFolderReader::lineUtf8(Store store, qint64 number) const
{
    // A line number outside its store is an empty text, as in a loaded dictionary.
    if (number < 0 || number >= m_lineCounts[store])
        return {};
    char words[8];
    if (!readAt(StampFile, m_indexOffsets[store] + number * 4, words, 8))
        return {};
    const quint32 start = qFromLittleEndian<quint32>(words);
    const quint32 next = qFromLittleEndian<quint32>(words + 4);
    if (next < start)
        return {};
    const std::size_t f = std::size_t(store);
    // The line with the byte before it, which must end the line before (or the line is the
    // first): an index that does not fit its file is caught here instead of being believed.
    const quint32 from = start > 0 ? start - 1 : 0;
    QByteArray bytes;
    const bool mapped = m_maps[f] != nullptr;
    if (next > m_sizes[f]) {
        return unfit(store);
    } else if (mapped) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(m_maps[f]) + from,
                                        qsizetype(next - from));
    } else {
        bytes = QByteArray(qsizetype(next - from), Qt::Uninitialized);
        if (!readAt(store, from, bytes.data(), bytes.size()))
            return {};
    }
    const qsizetype skip = start - from;
    if (skip == 1 && start != m_firstStarts[f] && bytes.at(0) != '\n' && bytes.at(0) != '\r')
        return unfit(store);
    const char *const text = bytes.constData() + skip;
    const qsizetype whole = qsizetype(next - start);
    const qsizetype length = withoutBreak(text, whole);
    // Only the last line may end without a break; no line holds one, nor U+0000.
    if (length == whole && number != m_lineCounts[store] - 1)
        return unfit(store);
    for (qsizetype i = 0; i < length; ++i) {
        const auto c = uchar(text[i]);
        if (c <= '\r' && (c == '\n' || c == '\r' || c == 0))
            return unfit(store);
    }
    return mapped ? QByteArray::fromRawData(text, length) : bytes.mid(skip, length);
}

QByteArray DataFolderReader::unfit(Store store) const
{
    if (m_readError.isEmpty())
        m_readError = QStringLiteral("the verification stamp does not fit ") +
                      m_files[std::size_t(store)].fileName();
    return {};
}

QString DataFolderReader::line(Store store, qint64 number) const
{
    return QString::fromUtf8(lineUtf8(store, number));
}

QByteArray DataFolderReader::Utf8::headword(Side side, qsizetype row) const
{
    return reader.lineUtf8(side == Side::pl ? PolishLines : EsperantoLines,
                           reader.entry(side, row).head);
}

QByteArray DataFolderReader::Utf8::translation(Side side, qsizetype row) const
{
    return reader.lineUtf8(side == Side::pl ? EsperantoLines : PolishLines,
                           reader.entry(side, row).trans);
}

QByteArray DataFolderReader::Utf8::comment(Side side, qsizetype row) const
{
    return reader.lineUtf8(Comments, reader.entry(side, row).comment);
}

QString DataFolderReader::headword(Side side, qsizetype row) const
{
    return line(side == Side::pl ? PolishLines : EsperantoLines, entry(side, row).head);
}

QString DataFolderReader::translation(Side side, qsizetype row) const
{
    return line(side == Side::pl ? EsperantoLines : PolishLines, entry(side, row).trans);
}

QString DataFolderReader::comment(Side side, qsizetype row) const
{
    return line(Comments, entry(side, row).comment);
}
