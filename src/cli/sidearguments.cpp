#include "sidearguments.h"

#include "output.h"

#include "dict/datafiles.h"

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
    const LoadResult result = loadDictionaryFiles(args.value(QStringLiteral("--data"), dataDir()));
    if (!result.ok()) {
        printErr(QStringLiteral("tremvik-cli: cannot load dictionaries: %1: %2")
                     .arg(result.failedFile, result.reason));
    }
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
