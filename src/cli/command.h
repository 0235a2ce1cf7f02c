#pragma once

#include "arguments.h"

#include <functional>

// A subcommand of tremvik-cli: what it accepts and what it does with parsed arguments.
struct Command {
    CommandSpec spec;
    std::function<int(const ParsedArguments &)> run;
};

std::vector<Command> dictionaryCommands();
std::vector<Command> lookupCommands();
std::vector<Command> searchCommands();
std::vector<Command> publishCommands();
std::vector<Command> formsOfCommands();

// Prints "tremvik-cli: MESSAGE" and the command's usage on stderr; returns ExitUsage.
int usageError(const CommandSpec &spec, const QString &message);
