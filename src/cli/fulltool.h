#pragma once

#include <string>

// Runs the full command-line tool in place of this process with the same arguments; returns
// only when it cannot be started, after saying why on stderr. `dataFolder` is the folder
// the arguments name (--data, else the default), which may be about to be loaded.
int execFullTool(char *argv[], const std::string &dataFolder);
