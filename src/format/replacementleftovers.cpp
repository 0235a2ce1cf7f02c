#include "replacementleftovers.h"

#include "datafiles.h"

#include <filesystem>

bool hasReplacementLeftovers(std::string_view folder)
{
    // The folder's names as listed: a folder that cannot be listed holds nothing that could
    // be settled, and reading it then says why it cannot be read.
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(std::string(folder)), error);
    if (error)
        return false;
    const auto isLeftover = [](const std::string &name) {
        if (name == commitMarkFileName || name == rollbackMarkFileName)
            return true;
        for (std::string_view file : dataFileNames) {
            for (std::string_view prefix : {temporaryFilePrefix, backupFilePrefix}) {
                if (name.size() == prefix.size() + file.size() && name.starts_with(prefix) &&
                    name.ends_with(file))
                    return true;
            }
        }
        return false;
    };
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (isLeftover(it->path().filename().string()))
            return true;
    }
    // A listing broken off may have missed one: settle the folder to be sure.
    return bool(error);
}
