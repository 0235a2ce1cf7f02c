#pragma once

#include "dict/dictionary.h"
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
// once and twelve bytes a row (sixteen when the sides' comments differ), never the rows
// themselves.
class DictionaryBuilder {
public:
    DictionaryBuilder();
    ~DictionaryBuilder();
    DictionaryBuilder(const DictionaryBuilder &) = delete;
    DictionaryBuilder &operator=(const DictionaryBuilder &) = delete;

    // Makes room for what a source of `sourceBytes` bytes probably holds, so that the
    // tables and texts grow without being copied again and again. Room never written to
    // costs no memory.
    void reserveForSource(qint64 sourceBytes);
    void add(const SourceRow &row);
    qsizetype rowCount() const;
    // The dictionary of the rows added; the builder is spent.
    Dictionary finish(const QString &programId, const QStringList &notice = {});
    // The bytes of its seven files (as serializeDictionary(finish(...)) gives them), made
    // without a dictionary in UTF-16: the stores are already the text files' bytes, and each
    // part goes as soon as its file's bytes are made. The builder is spent.
    std::vector<QByteArray> finishFiles(const QString &programId, const QStringList &notice = {});

private:
    class Store;
    // The Esperanto entries, made of the Polish ones when the rows are all in.
    void makeEsperantoEntries();

    std::unique_ptr<Store> m_polish, m_esperanto, m_comments;
    Dictionary m_dictionary; // the Polish entries while rows are added
    // The comment of each row's Esperanto entry, once one differs from its Polish entry's.
    std::vector<qint32> m_eoComments;
    bool m_ownEoComments = false;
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
