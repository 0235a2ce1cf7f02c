#pragma once

#include "command.h"

#include "dict/loader.h"

#include <optional>

// Helpers shared by the commands that work on one side of a loaded dictionary.
// The side an argument names (sideArgument in query/arguments.h).
std::optional<Side> parseSide(const QString &text);
// Loads the dictionaries of --data (default nv/); prints the failure and returns null.
std::shared_ptr<const Dictionary> loadForCommand(const ParsedArguments &args);
