#include "sidearguments.h"
#include "queryfolder.h"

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
    const QString folder = dataFolderOf(args);
    return loadVerified(folder, matchingVerificationStamp(folder).ok());
}

std::optional<qsizetype> parseRow(const QString &text)
{
    bool ok = false;
    const qlonglong row = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return qsizetype(row);
}
