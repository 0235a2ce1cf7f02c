#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The seven data files, by their index in dataFiles().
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

// The folder of the data files, relative to the working directory.
QString dataDir();
// The seven file names in their fixed order.
const QStringList &dataFiles();
QString dataFileName(DataFile file);

// The path of a data file inside `folder` (which may be empty for the working directory).
QString dataFilePath(const QString &folder, DataFile file);

// Where each of the seven files is read from, in the order of dataFiles().
using DataFilePaths = std::array<QString, DataFileCount>;
DataFilePaths dataFilePaths(const QString &folder);
