#pragma once

#include "dictionary.h"
#include "verificationstamp.h"

#include <QFile>
#include <QString>

#include <array>
#include <memory>

// The entries of a data folder whose verification stamp still matches, read from the mapped
// files as they are asked for: a record, two words of a line index and one line per text. Nothing
// is verified here; the stamp vouches that the files are the ones once verified in full.
// Offers the accessors of Dictionary that the lookups use, with texts by value.
class DataFolderReader {
public:
    static Result<std::unique_ptr<DataFolderReader>> open(const QString &folder,
                                                          const VerificationStamp &stamp);

    qsizetype entryCount(Side side) const { return m_entryCounts[index(side)]; }
    DictEntry entry(Side side, qsizetype row) const;
    QString headword(Side side, qsizetype row) const;
    QString translation(Side side, qsizetype row) const;
    QString comment(Side side, qsizetype row) const;
    bool hasComment(Side side, qsizetype row) const
    {
        return entry(side, row).comment != NoComment;
    }
    // The same texts as the files hold them, in UTF-8, without decoding: the lines were
    // valid UTF-8 when the folder was verified. (Views into the mapped files, valid while
    // this reader lives.)
    struct Utf8 {
        const DataFolderReader &reader;
        QByteArray headword(Side side, qsizetype row) const;
        QByteArray translation(Side side, qsizetype row) const;
        QByteArray comment(Side side, qsizetype row) const;
        bool hasComment(Side side, qsizetype row) const { return reader.hasComment(side, row); }
    };
    Utf8 utf8() const { return {*this}; }

    // A whole entry table at once, for scans over every entry.
    std::vector<DictEntry> entries(Side side) const;

    // Empty while every read succeeded; else what failed (a file changed after the stamp
    // was checked, or a stamp whose index does not fit its file), and the answers given
    // since are not to be trusted.
    const QString &readError() const { return m_readError; }

private:
    enum Store { PolishLines, EsperantoLines, Comments };
    DataFolderReader() = default;
    static std::size_t index(Side side) { return side == Side::pl ? 0 : 1; }
    QString line(Store store, qint64 number) const;
    QByteArray lineUtf8(Store store, qint64 number) const;
    // Notes that the stamp's index does not fit a text file; gives an empty text.
    QByteArray unfit(Store store) const;
    // The files by number: the three text stores, the two tables, the stamp.
    enum FileNumber { PolishTable = 3, EsperantoTable = 4, StampFile = 5, FileCount = 6 };
    bool readAt(int file, qint64 offset, char *to, qint64 size) const;

    // The reads move the files' positions: they are state, not contents.
    mutable std::array<QFile, FileCount> m_files;
    std::array<const uchar *, FileCount> m_maps{}; // the whole file, or null
    std::array<qint64, FileCount> m_sizes{};       // as opened: asking the system each time costs
    std::array<qint64, 3> m_indexOffsets{};
    std::array<qint64, 3> m_lineCounts{};
    std::array<quint32, 3> m_firstStarts{}; // where each store's first line starts
    std::array<qint64, 2> m_entryCounts{};
    mutable QString m_readError;
    struct LastEntry {
        Side side = Side::pl;
        qsizetype row = -1;
        DictEntry entry;
    };
    mutable LastEntry m_lastEntry;
};
