#pragma once

#include "format/outcome.h"

#include <string>
#include <string_view>

// Where a data file installed beside the program (`share/tremvik/...` above the folder of
// bin/tremvik or libexec/tremvik/tremvik-cli-full) lies, or, in a build tree, the build's own
// copy at `buildFile` (may be null); empty when none of them is a file. `programFolder` is
// the folder of the running program (empty when unknown).
std::string installedDataFile(std::string_view relativePath, std::string_view programFolder,
                              const char *buildFile);

// The folder of the running program, from the system; empty when it cannot say.
std::string runningProgramFolder();

// `open(path)` of the installed data file at `relativePath` (found as installedDataFile
// finds it); without one, the failure "no WHAT (relativePath)".
template <typename T, typename Open>
Outcome<T> openInstalledDataFile(std::string_view relativePath, std::string_view programFolder,
                                 const char *buildFile, std::string_view what, Open open)
{
    const std::string path = installedDataFile(relativePath, programFolder, buildFile);
    if (path.empty())
        return Outcome<T>::failure("no " + std::string(what) + " (" + std::string(relativePath) +
                                   ")");
    return open(path);
}
