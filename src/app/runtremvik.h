#pragma once

#include <functional>

class DesktopServices;

// The program: creates the application, the main window (which loads the dictionaries)
// and its notebooks, and runs the event loop. Returns 0 after a normal end; a load
// failure has the services end the process with exit code 1, and an error that ends the
// program otherwise is shown through the services and returns 1.
// With the argument --user-data the program runs in the per-user data folder (see
// userDataFolder()), which it fills first with the installed dictionary when needed.
// `started`, when given, runs once the main window is shown.
int runTremvik(int argc, char *argv[], DesktopServices &services,
               const std::function<void()> &started = {});
