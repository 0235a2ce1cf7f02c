#pragma once

#include "command.h"

#include "dict/loader.h"
#include "format/folderlock.h"

#include <memory>
#include <optional>

// Helpers shared by the commands that work on one side of a loaded dictionary.
// The side an argument names (sideArgument in query/arguments.h).
std::optional<Side> parseSide(const QString &text);
// Loads the dictionaries of --data (default nv/); prints the failure and returns null.
// A folder without a matching stamp gets one for the next run: the stamp is only a cache,
// and a folder without one is simply verified again.
std::shared_ptr<const Dictionary> loadForCommand(const ParsedArguments &args);

// The reading lock of `folder`, held while its files are matched and opened: a replacement
// that was cut short is finished or undone first, as the program does, unless a writer is at
// work; a failure to settle it is printed.
FolderLock lockForQuery(const QString &folder);
