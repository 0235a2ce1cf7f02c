#pragma once

#include "dict/dictionary.h"
#include "datafolder/datafolderreplacement.h"
#include "dict/fileoperations.h"
#include "dictionarysource.h"

#include <QString>
#include <QStringList>

#include <memory>

// Builds a complete dictionary from source rows: each row gives one Polish entry
// (Polish headword, Esperanto translation) and one Esperanto entry (the reverse).
// Identical texts share one line, identical entries are merged, both tables are
// sorted by the collation keys of their headwords (entries of one headword keep the
// order of their rows) and the checksums are filled in.
// `programId` becomes line 0 of program_id.txt (the caption); `notice` (licence and
// attribution of the data) follows it on the further lines, which nothing else reads.
Dictionary buildDictionary(const std::vector<SourceRow> &rows, const QString &programId,
                           const QStringList &notice = {});

// The same a row at a time, for a source read as it streams: it keeps each distinct text
// once and eight bytes a row (more once rows have comments), never the rows themselves.
class DictionaryBuilder {
public:
    DictionaryBuilder();
    ~DictionaryBuilder();
    DictionaryBuilder(const DictionaryBuilder &) = delete;
    DictionaryBuilder &operator=(const DictionaryBuilder &) = delete;

    // Makes room for what a source of `sourceBytes` bytes probably holds, so that the
    // tables and texts grow without being copied again and again, and the indexes of the
    // texts are sized for what the rows so far promise. Room never written to costs no
    // memory.
    void reserveForSource(qint64 sourceBytes);
    void add(const SourceRow &row);
    qsizetype rowCount() const;
    // The dictionary of the rows added; the builder is spent.
    Dictionary finish(const QString &programId, const QStringList &notice = {});
    // Makes the seven files (as serializeDictionary(finish(...)) gives them) without a
    // dictionary in UTF-16, giving each to `put` as soon as its bytes are made and letting
    // it go before the next is made: the stores are already the text files' bytes. The
    // builder is spent.
    Status makeFiles(const QString &programId, const QStringList &notice, const PutDataFile &put);
    // The files of makeFiles in the order of dataFiles(), all at once.
    std::vector<QByteArray> finishFiles(const QString &programId, const QStringList &notice = {});

private:
    class Store;
    struct RowLines {
        qint32 pl, eo;
    };
    qint32 plComment(std::size_t row) const
    {
        return m_plComments.empty() ? NoComment : m_plComments[row];
    }
    qint32 eoComment(std::size_t row) const
    {
        return m_ownEoComments ? m_eoComments[row] : plComment(row);
    }
    // The entries of a side, in the order of the rows.
    std::vector<DictEntry> entriesOf(Side side) const;
    // The sorted and merged table of a side, made of the rows; its heads' file is put on
    // the way, as soon as the sort no longer reads it.
    Status makeSide(Side side, const PutDataFile &put, ChecksumWords &words);
    void dropRows();

    std::unique_ptr<Store> m_polish, m_esperanto, m_comments;
    std::vector<RowLines> m_rows;
    // The comment of each row's Polish entry, once a row has one.
    std::vector<qint32> m_plComments;
    // The comment of each row's Esperanto entry, once one differs from its Polish entry's.
    std::vector<qint32> m_eoComments;
    bool m_ownEoComments = false;
    qint64 m_sourceBytes = 0; // 0 when not known
    qint64 m_seenBytes = 0;   // about how much of the source the rows so far took
};

// The bytes of each of the seven files, in the order of dataFiles().
std::vector<QByteArray> serializeDictionary(const Dictionary &dictionary);
// The same, releasing each part of `dictionary` as soon as its bytes are made.
std::vector<QByteArray> serializeDictionary(Dictionary &&dictionary);

// Writes the seven files into `dir`, replacing it as a whole: at every moment it holds
// either the new dictionary or exactly what it held before (see DataFolderReplacement). A
// symbolic link, and a folder that holds anything but data files as regular files, are
// refused, so that nothing else is ever deleted. Folders left beside `dir` by an
// interrupted build are removed or, when they may hold an earlier dictionary, reported in
// `notes`.
Status writeDictionaryFolder(const Dictionary &dictionary, const QString &dir,
                             FileOperations &files = systemFileOperations(),
                             QStringList *notes = nullptr);
// The same for the bytes of the seven files (serializeDictionary), each released once it is
// on the disk, before the written set is verified.
Status writeDictionaryFolder(std::vector<QByteArray> content, const QString &dir,
                             FileOperations &files = systemFileOperations(),
                             QStringList *notes = nullptr);
// The same for files made one at a time (DictionaryBuilder::makeFiles), each written as
// soon as it is made.
Status writeDictionaryFolder(const DataFileMaker &make, const QString &dir,
                             FileOperations &files = systemFileOperations(),
                             QStringList *notes = nullptr);
