#include "sidearguments.h"
#include "queryfolder.h"

#include "query/arguments.h"

std::optional<Side> parseSide(const QString &text)
{
    return sideArgument(text.toStdString());
}

std::shared_ptr<const Dictionary> loadForCommand(const ParsedArguments &args)
{
    const QString folder = dataFolderOf(args);
    return loadVerified(folder, matchingVerificationStamp(folder).ok());
}
