#include "sidearguments.h"

#include "output.h"

#include "dict/datafiles.h"
#include "dict/datafolderreplacement.h"
#include "dict/fileoperations.h"

std::optional<Side> parseSide(const QString &text)
{
    if (text == u"pl")
        return Side::pl;
    if (text == u"eo")
        return Side::eo;
    return std::nullopt;
}

std::shared_ptr<const Dictionary> loadForCommand(const ParsedArguments &args)
{
    const QString folder = args.value(QStringLiteral("--data"), dataDir());
    // A replacement that was cut short is finished or undone first, as the program does.
    if (const Result<RecoveryOutcome> recovered = recoverDataFolder(folder); !recovered)
        printErr(QStringLiteral("tremvik-cli: ") + recovered.error());
    const LoadResult result = loadDictionaryFiles(folder);
    // The file's path as given, so that the message names what to look at.
    if (!result.ok())
        printErr(QStringLiteral("tremvik-cli: cannot load dictionaries: ") + result.failedPath +
                 QStringLiteral(": ") + result.reason);
    return result.dictionary;
}

std::optional<qsizetype> parseRow(const QString &text)
{
    bool ok = false;
    const qlonglong row = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return qsizetype(row);
}
