#pragma once

#include "qtarguments.h"

struct ReadCommand;

#include <functional>

// A subcommand of tremvik-cli: what it accepts and what it does with parsed arguments.
struct Command {
    CommandSpec spec;
    std::function<int(const ParsedArguments &)> run;
    // A read command (readcommand.h), run on the arguments as given instead of `run`.
    const ReadCommand *read = nullptr;
};

// The entry of the tool's list of commands for a read command.
Command readCommandEntry(const ReadCommand &command);

std::vector<Command> dictionaryCommands();
std::vector<Command> lookupCommands();
std::vector<Command> publishCommands();

// Prints "tremvik-cli: MESSAGE" and the command's usage on stderr; returns ExitUsage.
int usageError(const CommandSpec &spec, const QString &message);
