/*
 * Matches a query's folder against its stamp, answering the case without a cache folder itself,
 * with a reason.
 */
#include "queryfolder.h"

std::optional<MatchedStamp> matchingStamp(const FolderForQuery &query, std::string *whyNot)
{
    if (query.stampPath.empty()) {
        if (whyNot)
            *whyNot = "no cache folder (neither XDG_CACHE_HOME nor HOME is an absolute path)";
        return std::nullopt;
    }
    return matchStampFile(query.folder, query.canonical, query.stampPath, whyNot);
}
