#pragma once

#include "format/side.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one-shot queries answered without Qt, from a folder whose verification stamp still
// matches: "lookup pl|eo TEXT" and "search pl|eo all [--shift] [--ctrl] [--alt] PHRASE", each
// with [--data DIR]. Everything else (another command, a batch, an option it does not
// know, no stamp or no search keys yet, a folder an update left unfinished, a stamp that
// does not fit) is left to the full tool, which answers the same way.

struct QuickQuery {
    enum class Command { lookup, searchAll };
    Command command = Command::lookup;
    Side side = Side::pl;
    std::string text;   // the looked-up text or the phrase, UTF-8
    std::string folder; // as given, in the system's encoding
    bool shift = false, ctrl = false, alt = false;
};

// The query that `arguments` (without the program name) ask for, when they are plain
// enough for the quick path (by the grammar of query/arguments.h).
std::optional<QuickQuery> quickQueryArguments(const std::vector<std::string_view> &arguments);

// Whether the five files a load of `folder` reads into memory hold 4 MB or more: enough
// fresh memory for huge pages to pay (see execFullTool).
bool isLargeFolder(const std::string &folder);

// Answers `query` as the full tool would, through `print`, when the stamp in the cache folder
// (query/cachefiles.h) vouches for its folder and everything the query reads is at hand, and gives
// the exit code; else prints nothing and gives nothing.
using OutputSink = std::function<void(std::string_view)>;
std::optional<int> answerQuickQuery(const QuickQuery &query, const OutputSink &print);
