#pragma once

// Runs the full command-line tool in place of this process with the same arguments; returns
// only when it cannot be started, after saying why on stderr.
int execFullTool(char *argv[]);
