#include "sidearguments.h"
#include "queryfolder.h"

#include "output.h"

#include <QFile>

#include "datafolder/folderaccess.h"
#include "dict/datafiles.h"
#include "dict/fileoperations.h"
#include "dict/verificationstamp.h"

std::optional<Side> parseSide(const QString &text)
{
    if (text == u"pl")
        return Side::pl;
    if (text == u"eo")
        return Side::eo;
    return std::nullopt;
}

namespace {

QString dataFolderOf(const ParsedArguments &args)
{
    return args.value(QStringLiteral("--data"), dataDir());
}

// A replacement that was cut short is finished or undone first, as the program does, unless
// a writer is at work; the lock is held while the files are opened or loaded.
FolderLock lockForQuery(const QString &folder)
{
    QString recoveryError;
    FolderLock lock = lockForReading(folder, &recoveryError);
    if (!recoveryError.isEmpty())
        printErr(QStringLiteral("tremvik-cli: ") + recoveryError);
    return lock;
}

// Loads and verifies `folder` (already recovered); prints the failure and returns null. A
// folder without a matching stamp gets one for the next query: the stamp is only a cache,
// and a folder without one is simply verified again.
std::shared_ptr<const Dictionary> loadVerified(const QString &folder, bool stamped)
{
    const FolderLock reading = lockForQuery(folder);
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

} // namespace

std::shared_ptr<const Dictionary> loadForCommand(const ParsedArguments &args)
{
    const QString folder = dataFolderOf(args);
    return loadVerified(folder, matchingVerificationStamp(folder).ok());
}

std::optional<QueryFolder> openForQuery(const ParsedArguments &args)
{
    QueryFolder query;
    query.folder = dataFolderOf(args);
    FolderLock reading = lockForQuery(query.folder);
    if (Result<VerificationStamp> stamp = matchingVerificationStamp(query.folder)) {
        query.stamp = std::move(stamp).value();
        if (auto reader = DataFolderReader::open(query.folder, *query.stamp)) {
            query.reader = std::move(reader).value();
            return query;
        }
    }
    reading.release(); // the load takes it again
    if (!loadInFull(query))
        return std::nullopt;
    return query;
}

bool loadInFull(QueryFolder &query)
{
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

std::optional<qsizetype> parseRow(const QString &text)
{
    bool ok = false;
    const qlonglong row = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return qsizetype(row);
}
