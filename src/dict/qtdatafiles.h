#pragma once

#include "format/datafiles.h"

#include <QString>
#include <QStringList>

#include <array>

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
