#pragma once

#include "format/side.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line's grammar, one for both doors of the command-line tool (the quick front
// end and the full tool), in standard C++ on the arguments' own bytes.
//
// Arguments are UTF-8 (the system's encoding of file names) and taken as they are, a
// leading byte order mark included; options may stand anywhere among the positional
// arguments; "--" ends them, so that texts that are empty or begin with '-' can be given;
// "-" and negative numbers ("-1": a row, say) are positional; "--opt=value" is accepted too;
// an option given twice is an error.

// What one command accepts.
struct OptionSpec {
    std::vector<std::string> flags;        // options without a value, e.g. "--shift"
    std::vector<std::string> valueOptions; // options that take a value, e.g. "--data"
    int minPositional = 0;
    int maxPositional = 0;
};

struct ParsedOptions {
    std::vector<std::string> positional;
    std::vector<std::string> flags;                          // in the order given
    std::vector<std::pair<std::string, std::string>> values; // each name once
    bool help = false;
    // A positional argument before "--" that begins with '-' ("-" or a negative number).
    bool dashedPositional = false;
    std::string error; // empty when the arguments fit the command

    bool hasFlag(std::string_view name) const;
    const std::string *value(std::string_view name) const;
};

// The arguments of a command (without the program's and the command's names) by `spec`.
ParsedOptions parseOptions(const std::vector<std::string_view> &arguments, const OptionSpec &spec);

// Why argument `number` (1 for the first after the program's name) is refused, or nothing:
// an argument that is not UTF-8 cannot name a file or a text faithfully, and is refused
// instead of being changed silently.
std::optional<std::string> argumentRefusal(std::string_view argument, int number);

// The data folder that `arguments` (of any command) name: the value of the last --data
// before "--", else the default folder.
std::string dataFolderArgument(const std::vector<std::string_view> &arguments);

// The side a command's argument names: "pl" or "eo".
std::optional<Side> sideArgument(std::string_view argument);

// The options of the queries that both doors answer.
const OptionSpec &lookupOptions();
const OptionSpec &searchOptions();
// forms pl|eo TEXT|- [--data DIR] and forms-of pl|eo HEADWORD|- [--labels].
const OptionSpec &formsOptions();
const OptionSpec &formsOfOptions();
