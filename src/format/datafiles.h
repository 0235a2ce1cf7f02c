#pragma once

#include <array>
#include <string>
#include <string_view>

// The seven data files, by their index in dataFileNames.
enum class DataFile {
    PolishLines = 0,  // dpl.txt
    EsperantoLines,   // deo.txt
    Comments,         // dco.txt
    PolishEntries,    // tpl.bin
    EsperantoEntries, // teo.bin
    Checksums,        // tcrc.bin
    ProgramId,        // program_id.txt
};
inline constexpr int DataFileCount = 7;

inline constexpr std::array<std::string_view, DataFileCount> dataFileNames{
    "dpl.txt", "deo.txt", "dco.txt", "tpl.bin", "teo.bin", "tcrc.bin", "program_id.txt"};

// The folder of the data files, relative to the working directory.
inline constexpr std::string_view defaultDataFolder = "nv/";

// What an interrupted replacement of some of the files leaves in the folder: copies of the
// files under these prefixes, and the two marks.
inline constexpr std::string_view temporaryFilePrefix = "tmp_";
inline constexpr std::string_view backupFilePrefix = "bak_";
inline constexpr std::string_view commitMarkFileName = "commit.mark";
inline constexpr std::string_view rollbackMarkFileName = "rollback.mark";

// `name` inside `folder` (which may be empty for the working directory, and may end with a
// slash).
inline std::string pathInFolder(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}
