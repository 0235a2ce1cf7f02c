#pragma once

#include "query/arguments.h"
#include "query/output.h"
#include "query/readfolder.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The read commands of tremvik-cli (lookup, forms, forms-of, sync, show, search: one file
// each), in standard C++ without Qt, so that the installed tool answers them in one process;
// the full tool runs the same ones. Each is a name, its synopsis and description, its options, and
// a function of one run, which this base gives the parsed arguments, the side and the folder,
// opened once. A new one is a file with its ReadCommand, listed in findReadCommand (which
// the installed tool asks) and in the full tool's list of commands (readCommandEntry).

class ReadRun;

struct ReadCommand {
    std::string_view name;
    std::string_view usage;       // the synopsis after "tremvik-cli "
    std::string_view description; // shown by --help
    OptionSpec options;
    int (*run)(ReadRun &run);
};

// One run of a read command.
class ReadRun {
public:
    ReadRun(const ReadCommand &command, ParsedOptions parsed, Side side, SettleFolder settle)
        : m_command(command), m_parsed(std::move(parsed)), m_side(side), m_settle(std::move(settle))
    {
    }
    const ParsedOptions &arguments() const { return m_parsed; }
    const std::string &positional(std::size_t i) const { return m_parsed.positional[i]; }
    Side side() const { return m_side; }

    // Prints "tremvik-cli: MESSAGE" and the command's usage on stderr; gives ExitUsage.
    int usageError(std::string_view message) const;

    // The folder of --data (default nv/), opened on the first call (its stamp's index checked
    // as `check` says); null when it cannot be read (the failure is printed) or cannot be
    // settled here (see unsettled()).
    const ReadFolder *folder(ReadFolder::IndexCheck check = ReadFolder::IndexCheck::whole);
    // Whether what was read from the folder so far did not fit its stamp's index: then it is
    // opened again with the index checked whole, and what was read must be read again.
    bool misread();
    bool unsettled() const { return m_unsettled; }

    // The exit code of the run after answering `code` from the folder (ReadFolder::finish).
    int finish(int code) const { return m_folder ? m_folder->finish(code) : code; }

private:
    const ReadCommand &m_command;
    ParsedOptions m_parsed;
    Side m_side;
    SettleFolder m_settle;
    std::unique_ptr<ReadFolder> m_folder;
    bool m_unsettled = false;
};

// What runReadCommand gives when the folder holds what an interrupted replacement left and
// `settle` cannot settle it: nothing was printed, and the command is for a program that can.
inline constexpr int ReadUnsettled = -1;

// The read commands, in the order the tool's help lists them.
extern const ReadCommand lookupCommand, formsCommand, syncCommand, showCommand, searchCommand,
    formsOfCommand;
// The read command called `name`, or null.
const ReadCommand *findReadCommand(std::string_view name);

// Runs `command` on `arguments` (after the command's name: UTF-8, as argumentRefusal
// checks): its --help, a usage error, or the command itself on the folder opened through
// `settle`. Gives the exit code, or ReadUnsettled.
int runReadCommand(const ReadCommand &command, const std::vector<std::string_view> &arguments,
                   const SettleFolder &settle);

// A row number given on the command line: an optional sign and decimal digits, with blanks
// around them; nothing when it is not a whole number of 64 bits.
std::optional<long long> parseRow(std::string_view text);
