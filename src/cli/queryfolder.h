#pragma once

#include "command.h"

#include "dict/datafolderreader.h"
#include "dict/loader.h"
#include "format/folderlock.h"

#include <memory>
#include <optional>

// The data folder of a query (one line or a batch of them). When the folder verified in full
// before and its files still match that verification's stamp, the query reads the few
// entries it needs straight from the files; otherwise the folder is loaded and verified in
// full, which leaves a stamp for the next run.
struct QueryFolder {
    QString folder;
    std::unique_ptr<DataFolderReader> reader;     // set when the stamp matched
    std::shared_ptr<const Dictionary> dictionary; // set when the folder was loaded in full
    std::optional<VerificationStamp> stamp;       // the folder's stamp, when there is one now

    // Calls `answer` with the reader or the dictionary, whichever this query has.
    template <typename Answer> int with(const Answer &answer) const
    {
        return reader ? answer(*reader) : answer(*dictionary);
    }
};

// The full tool's side of query/queryfolder.h, in Qt types.

// The folder of --data, default nv/.
QString dataFolderOf(const ParsedArguments &args);

// The reading lock of `folder`, held while its files are matched and opened: a replacement
// that was cut short is finished or undone first, as the program does, unless a writer is at
// work; a failure to settle it is printed.
FolderLock lockForQuery(const QString &folder);

// Loads and verifies `folder` under its reading lock (recovering first); prints the failure
// and returns null. A
// folder without a matching stamp (`stamped` false) gets one for the next query: the stamp
// is only a cache, and a folder without one is simply verified again.
std::shared_ptr<const Dictionary> loadVerified(const QString &folder, bool stamped);

// Opens --data (default nv/) for a query by openFolderForQuery; prints the failure and
// returns nullopt.
std::optional<QueryFolder> openForQuery(const ParsedArguments &args);

// Loads the query's folder in full in place of its reader (for what the reader cannot
// answer); prints the failure and returns false.
bool loadInFull(QueryFolder &query);

// The exit code of a query answered through a reader: a file that changed while it was read,
// or a stamp whose index does not fit the files, makes the answers untrustworthy; the run
// fails saying so and the stamp is removed, so that the next run verifies in full.
int finishQuery(const QueryFolder &query, int code);
