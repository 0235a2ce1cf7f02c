#include "sidearguments.h"

#include "qtoutput.h"

#include "datafolder/folderaccess.h"
#include "dict/fileoperations.h"
#include "dict/qtdatafiles.h"
#include "dict/qtverificationstamp.h"
#include "query/arguments.h"

std::optional<Side> parseSide(const QString &text)
{
    return sideArgument(text.toStdString());
}

FolderLock lockForQuery(const QString &folder)
{
    QString recoveryError;
    FolderLock lock = lockForReading(folder, &recoveryError);
    if (!recoveryError.isEmpty())
        printErr(QStringLiteral("tremvik-cli: ") + recoveryError);
    return lock;
}

std::shared_ptr<const Dictionary> loadForCommand(const ParsedArguments &args)
{
    const QString folder = args.value(QStringLiteral("--data"), dataDir());
    const bool stamped = matchingVerificationStamp(folder).ok();
    const FolderLock reading = lockForQuery(folder);
    const Result<FolderIdentity> before = qtFolderIdentity(folder);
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
