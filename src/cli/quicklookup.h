#pragma once

#include "dict/side.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one-shot lookup answered without Qt: "lookup pl|eo TEXT [--data DIR]" of a folder
// whose verification stamp still matches. Everything else (another command, a batch, an
// option it does not know, no stamp, a folder an update left unfinished, a stamp that does
// not fit) is left to the full tool, which answers the same way.

struct QuickLookup {
    Side side = Side::pl;
    std::string text;   // UTF-8
    std::string folder; // as given, in the system's encoding
};

// The lookup that `arguments` (without the program name) ask for, when they are plain
// enough for the quick path.
std::optional<QuickLookup> quickLookupArguments(const std::vector<std::string_view> &arguments);

// The user's cache folder of the command-line tool's verification stamps, from the
// environment as the full tool finds it on this system; empty when it cannot tell.
std::string quickStampFolder();

// What the full tool would print for `lookup` (a line, or nothing when the table is empty),
// when the stamp in `stampFolder` vouches for its folder; nothing otherwise.
std::optional<std::string> quickLookupOutput(const QuickLookup &lookup,
                                             const std::string &stampFolder);
