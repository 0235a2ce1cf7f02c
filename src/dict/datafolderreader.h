#pragma once

#include "dictionary.h"
#include "format/stampedfolder.h"
#include "qtverificationstamp.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A StampedFolder with the accessors of Dictionary that the lookups use, texts as QString
// by value.
class DataFolderReader {
public:
    static Result<std::unique_ptr<DataFolderReader>> open(const QString &folder,
                                                          const VerificationStamp &stamp);

    qsizetype entryCount(Side side) const { return m_files->entryCount(side); }
    DictEntry entry(Side side, qsizetype row) const { return m_files->entry(side, row); }
    QString headword(Side side, qsizetype row) const
    {
        return fromUtf8(m_files->headword(side, row));
    }
    QString translation(Side side, qsizetype row) const
    {
        return fromUtf8(m_files->translation(side, row));
    }
    QString comment(Side side, qsizetype row) const
    {
        return fromUtf8(m_files->comment(side, row));
    }
    bool hasComment(Side side, qsizetype row) const { return m_files->hasComment(side, row); }
    // The same texts as the files hold them, in UTF-8, without decoding: the lines were
    // valid UTF-8 when the folder was verified. (Views into the files, valid while this
    // reader lives.)
    struct Utf8 {
        const DataFolderReader &reader;
        QByteArray headword(Side side, qsizetype row) const
        {
            return raw(reader.m_files->headword(side, row));
        }
        QByteArray translation(Side side, qsizetype row) const
        {
            return raw(reader.m_files->translation(side, row));
        }
        QByteArray comment(Side side, qsizetype row) const
        {
            return raw(reader.m_files->comment(side, row));
        }
        bool hasComment(Side side, qsizetype row) const { return reader.hasComment(side, row); }
    };
    Utf8 utf8() const { return {*this}; }

    std::vector<DictEntry> entries(Side side) const { return m_files->entries(side); }
    // The files as they are read, for the rules in standard C++ (texts in UTF-8).
    const StampedFolder &files() const { return *m_files; }

    // Empty while every read succeeded; else what failed, and the answers given since are
    // not to be trusted.
    QString readError() const { return QString::fromUtf8(m_files->readError()); }

private:
    explicit DataFolderReader(std::unique_ptr<StampedFolder> files) : m_files(std::move(files)) {}
    static QString fromUtf8(std::string_view text)
    {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    static QByteArray raw(std::string_view text)
    {
        return QByteArray::fromRawData(text.data(), qsizetype(text.size()));
    }
    std::unique_ptr<StampedFolder> m_files;
};
