#include "qtdatafiles.h"

QString dataDir()
{
    return QString::fromUtf8(defaultDataFolder);
}

const QStringList &dataFiles()
{
    static const QStringList names = [] {
        QStringList list;
        for (std::string_view name : dataFileNames)
            list << QString::fromUtf8(name);
        return list;
    }();
    return names;
}

QString dataFileName(DataFile file)
{
    return dataFiles().at(int(file));
}

QString dataFilePath(const QString &folder, DataFile file)
{
    if (folder.isEmpty())
        return dataFileName(file);
    if (folder.endsWith(u'/'))
        return folder + dataFileName(file);
    return folder + u'/' + dataFileName(file);
}

DataFilePaths dataFilePaths(const QString &folder)
{
    DataFilePaths paths;
    for (int i = 0; i < DataFileCount; ++i)
        paths[std::size_t(i)] = dataFilePath(folder, DataFile(i));
    return paths;
}
