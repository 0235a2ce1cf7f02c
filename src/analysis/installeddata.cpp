/*
 * Finds data files by trying fixed places relative to the program's folder before the build's
 * copy, and asks Linux's /proc for that folder.
 */
#include "installeddata.h"

#include <filesystem>
#include <system_error>

std::string installedDataFile(std::string_view relativePath, std::string_view programFolder,
                              const char *buildFile)
{
    std::string paths[3];
    // An empty folder would otherwise give paths starting at the root, such as `/../share`.
    if (!programFolder.empty()) {
        paths[0] = std::string(programFolder) + "/../" + std::string(relativePath);
        paths[1] = std::string(programFolder) + "/../../" + std::string(relativePath);
    }
    if (buildFile)
        paths[2] = buildFile;
    for (const std::string &path : paths) {
        // With an error code, an unreadable path is passed over instead of throwing.
        std::error_code error;
        if (!path.empty() && std::filesystem::is_regular_file(path, error))
            return path;
    }
    return {};
}

std::string runningProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}
