#pragma once

#include "cachefiles.h"

#include "format/verificationstamp.h"

#include <optional>
#include <string>

// Opening a data folder for a query, one order for both doors of the command-line tool: a
// replacement an update left unfinished is settled first; then, when the folder verified in
// full before and its files still match that verification's stamp, the query reads the few
// entries it needs straight from the files; otherwise the folder is verified (loaded) in
// full, which leaves a stamp for the next run. Each door says how it does each step, and
// may decline one (the front end leaves what it cannot do to the full tool).
struct FolderForQuery {
    std::string folder;    // as given, in the system's encoding
    std::string canonical; // what its stamp is named after
    std::string stampPath; // empty without a cache folder
    std::optional<MatchedStamp> stamp;
};

// The stamp of `query`'s folder when it still matches; `whyNot` says why not otherwise.
std::optional<MatchedStamp> matchingStamp(const FolderForQuery &query,
                                          std::string *whyNot = nullptr);

// `Door` has:
//   bool settle(const std::string &folder)  finishes or undoes an interrupted replacement;
//                                           false: this door does not go on
//   bool openStamped(FolderForQuery &)      opens the files through the matched stamp
//   bool loadInFull(FolderForQuery &)       verifies the folder in full, setting the stamp
//                                           it leaves; false: no answer from this door
// Gives false when the door declined or failed.
template <typename Door> bool openFolderForQuery(FolderForQuery &query, Door &door)
{
    if (!door.settle(query.folder))
        return false;
    query.canonical = canonicalFolder(query.folder);
    query.stampPath = stampPathOfCanonical(query.canonical);
    query.stamp = matchingStamp(query);
    if (query.stamp && door.openStamped(query))
        return true;
    return door.loadInFull(query);
}
