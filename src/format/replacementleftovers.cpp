#include "replacementleftovers.h"

#include "datafiles.h"

#include <filesystem>

bool hasReplacementLeftovers(std::string_view folder)
{
    std::error_code error;
    // A name that cannot be looked at counts as there: the folder is then settled first.
    const auto exists = [&](std::string_view name) {
        return std::filesystem::exists(pathInFolder(folder, name), error) || error;
    };
    for (std::string_view name : dataFileNames) {
        for (std::string_view prefix : {temporaryFilePrefix, backupFilePrefix}) {
            if (exists(std::string(prefix) + std::string(name)))
                return true;
        }
    }
    return exists(commitMarkFileName) || exists(rollbackMarkFileName);
}
