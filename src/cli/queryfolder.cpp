/*
 * Opens a data folder for a query and closes the query's account at the end. openForQuery passes a
 * FullDoor to openFolderForQuery, and its steps fill one shared QueryFolder, either with a reader
 * over stamped files or with a dictionary loaded in full. loadInFull can switch from the first to
 * the second later. finishQuery comes last, after the answers, because a bad read shows only in
 * the reader's error.
 */
#include "queryfolder.h"

#include "output.h"

#include "datafolder/folderaccess.h"
#include "dict/datafiles.h"
#include "dict/fileoperations.h"
#include "query/queryfolder.h"

#include <QFile>

namespace {

// The full tool's ways through openFolderForQuery (query/queryfolder.h).
struct FullDoor {
    QueryFolder &query;
    std::optional<FolderLock> reading; // while the stamp is matched and the files are opened

    bool settle(const std::string &)
    {
        reading.emplace(lockForQuery(query.folder));
        return true;
    }
    bool openStamped(FolderForQuery &folder) const
    {
        // The stamp stays set even when the reader then fails to open, so a later loadInFull
        // counts the folder as stamped and writes no new stamp.
        query.stamp = VerificationStamp{
            QFile::decodeName(QByteArray::fromStdString(folder.stampPath)), *folder.stamp};
        auto reader = DataFolderReader::open(query.folder, *query.stamp);
        if (!reader)
            return false;
        query.reader = std::move(reader).value();
        return true;
    }
    bool loadInFull(FolderForQuery &)
    {
        reading.reset(); // the load takes it again
        return ::loadInFull(query);
    }
};

} // namespace

QString dataFolderOf(const ParsedArguments &args)
{
    return args.value(QStringLiteral("--data"), dataDir());
}

FolderLock lockForQuery(const QString &folder)
{
    QString recoveryError;
    FolderLock lock = lockForReading(folder, &recoveryError);
    if (!recoveryError.isEmpty())
        printErr(QStringLiteral("tremvik-cli: ") + recoveryError);
    return lock;
}

std::shared_ptr<const Dictionary> loadVerified(const QString &folder, bool stamped)
{
    const FolderLock reading = lockForQuery(folder);
    // Taken before any file is read, as the stamp is written against the state the load began
    // with. A failure here costs only the stamp, not the load.
    const Result<FolderIdentity> before = folderIdentity(folder);
    LineStartIndexes indexes;
    const LoadResult result = loadDictionaryFiles(folder, stamped ? nullptr : &indexes);
    // The file's path as given, so that the message names what to look at.
    if (!result.ok()) {
        printErr(QStringLiteral("tremvik-cli: cannot load dictionaries: ") + result.failedPath +
                 QStringLiteral(": ") + result.reason);
        return nullptr;
    }
    if (!stamped && before)
        (void)writeVerificationStamp(folder, *before, *result.dictionary, indexes,
                                     systemFileOperations());
    return result.dictionary;
}

std::optional<QueryFolder> openForQuery(const ParsedArguments &args)
{
    QueryFolder query;
    query.folder = dataFolderOf(args);
    FolderForQuery folder;
    folder.folder = QFile::encodeName(query.folder).toStdString();
    FullDoor door{query, {}};
    if (!openFolderForQuery(folder, door))
        return std::nullopt;
    return query;
}

bool loadInFull(QueryFolder &query)
{
    // QueryFolder::with prefers the reader, so one left in place would hide the dictionary loaded
    // here.
    query.reader.reset();
    query.dictionary = loadVerified(query.folder, query.stamp.has_value());
    // The stamp this load may just have written.
    if (!query.stamp) {
        if (Result<VerificationStamp> stamp = matchingVerificationStamp(query.folder))
            query.stamp = std::move(stamp).value();
    }
    return query.dictionary != nullptr;
}

int finishQuery(const QueryFolder &query, int code)
{
    // Replaces even a successful code, since the answers may already be printed. A query loaded in
    // full has no reader and keeps its code.
    if (query.reader && !query.reader->readError().isEmpty()) {
        // The stamp goes, so that the next run verifies the folder in full.
        if (query.stamp)
            QFile::remove(query.stamp->stampPath);
        printErr(QStringLiteral("tremvik-cli: ") + query.reader->readError() +
                 QStringLiteral("; run the command again"));
        return ExitFailure;
    }
    return code;
}
