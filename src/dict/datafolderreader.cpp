#include "datafolderreader.h"

#include "fileoperations.h"

#include <QtEndian>

Result<std::unique_ptr<DataFolderReader>> DataFolderReader::open(const QString &folder,
                                                                 const VerificationStamp &stamp)
{
    using Failure = Result<std::unique_ptr<DataFolderReader>>;
    std::unique_ptr<DataFolderReader> reader(new DataFolderReader);
    const auto openFile = [](QFile &file, const QString &path) {
        file.setFileName(path);
        if (const Status opened = openRegularFile(file); !opened)
            return Status::failure(path + QStringLiteral(": ") + opened.error());
        // Unbuffered: each read is a few bytes at a place of its own.
        file.close();
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return Status::failure(path + QStringLiteral(": ") + file.errorString());
        return Status::success();
    };
    const DataFile texts[3] = {DataFile::PolishLines, DataFile::EsperantoLines, DataFile::Comments};
    for (std::size_t s = 0; s < 3; ++s) {
        if (Status opened = openFile(reader->m_texts[s], dataFilePath(folder, texts[s])); !opened)
            return Failure::failure(opened.error());
    }
    const DataFile tables[2] = {DataFile::PolishEntries, DataFile::EsperantoEntries};
    for (std::size_t t = 0; t < 2; ++t) {
        if (Status opened = openFile(reader->m_tables[t], dataFilePath(folder, tables[t])); !opened)
            return Failure::failure(opened.error());
    }
    if (Status opened = openFile(reader->m_stamp, stamp.stampPath); !opened)
        return Failure::failure(opened.error());
    reader->m_indexOffsets = stamp.indexOffsets;
    reader->m_lineCounts = stamp.lineCounts;
    reader->m_entryCounts = stamp.entryCounts;
    return reader;
}

bool DataFolderReader::readAt(QFile &file, qint64 offset, char *to, qint64 size) const
{
    if (file.seek(offset) && file.read(to, size) == size)
        return true;
    if (m_readError.isEmpty())
        m_readError = file.fileName() + QStringLiteral(" changed while it was read");
    std::fill(to, to + size, char(0));
    return false;
}

DictEntry DataFolderReader::entry(Side side, qsizetype row) const
{
    char record[EntryRecordSize];
    DictEntry e;
    if (!readAt(m_tables[index(side)], qint64(row) * EntryRecordSize, record, EntryRecordSize))
        return e;
    e.head = qFromLittleEndian<qint32>(record);
    e.trans = qFromLittleEndian<qint32>(record + 4);
    e.comment = qFromLittleEndian<qint32>(record + 8);
    return e;
}

std::vector<DictEntry> DataFolderReader::entries(Side side) const
{
    std::vector<DictEntry> all(std::size_t(entryCount(side)));
    QFile &table = m_tables[index(side)];
    const qint64 bytes = qint64(all.size()) * EntryRecordSize;
    if (!readAt(table, 0, reinterpret_cast<char *>(all.data()), bytes))
        return all;
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (DictEntry &e : all) {
            e.head = qFromLittleEndian(e.head);
            e.trans = qFromLittleEndian(e.trans);
            e.comment = qFromLittleEndian(e.comment);
        }
    }
    return all;
}

QString DataFolderReader::line(Store store, qint64 number) const
{
    // A line number outside its store is an empty text, as in a loaded dictionary.
    if (number < 0 || number >= m_lineCounts[store])
        return {};
    char words[8];
    if (!readAt(m_stamp, m_indexOffsets[store] + number * 4, words, 8))
        return {};
    const quint32 start = qFromLittleEndian<quint32>(words);
    const quint32 next = qFromLittleEndian<quint32>(words + 4);
    if (next < start)
        return {};
    QByteArray bytes(qsizetype(next - start), Qt::Uninitialized);
    if (!readAt(m_texts[store], start, bytes.data(), bytes.size()))
        return {};
    // The bytes up to the next line's start end with this line's break, if any.
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    else if (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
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
