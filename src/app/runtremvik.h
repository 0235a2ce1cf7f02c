#pragma once

#include <functional>

class DesktopServices;

// The program: reads its command line (see CommandLine), hands it to the window that runs
// already when there is one, and otherwise creates the application, the main window
// (which loads the dictionaries) and its notebooks, and runs the event loop. Returns 0
// after a normal end (a handed-over start included); a load failure has the services end
// the process with exit code 1, and an error that ends the program otherwise is shown
// through the services and returns 1; 2 for arguments it cannot read.
// With --user-data, and also when started where there is no "nv" folder while a
// dictionary is installed, the program runs in the per-user data folder (see
// userDataFolder()), which it fills first with the installed dictionary when needed, and
// offers to restore when it is damaged.
// `started`, when given, runs once the main window is shown.
int runTremvik(int argc, char *argv[], DesktopServices &services,
               const std::function<void()> &started = {});
