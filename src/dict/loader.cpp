#include "loader.h"

#include "format/folderverifier.h"

#include <QFile>

namespace {

LoadResult failure(const FolderFailure &failed)
{
    return {nullptr, dataFileName(failed.file), QString::fromStdString(failed.reason), {}};
}

} // namespace

QString LoadResult::message() const
{
    return failedFile + QStringLiteral(": ") + reason;
}

LoadResult loadDictionaryFiles(const DataFilePaths &paths, LineStartIndexes *indexes)
{
    std::array<std::string, DataFileCount> localPaths;
    for (std::size_t f = 0; f < paths.size(); ++f)
        localPaths[f] = QFile::encodeName(paths[f]).toStdString();
    FolderReading read = readDataFolder(localPaths, KeepContents::yes,
                                        indexes ? WithLineStarts::yes : WithLineStarts::no);
    if (!read.contents) {
        LoadResult result = failure(read.failure);
        result.failedPath = paths[std::size_t(read.failure.file)];
        return result;
    }
    FolderContents &contents = *read.contents;
    auto dict = std::make_shared<Dictionary>();
    dict->plLines = LineList(std::move(contents.texts[0]));
    dict->eoLines = LineList(std::move(contents.texts[1]));
    dict->coLines = LineList(std::move(contents.texts[2]));
    dict->idLines = LineList(std::move(contents.texts[3]));
    dict->plEntries = std::move(contents.entries[0]);
    dict->eoEntries = std::move(contents.entries[1]);
    dict->storedChecksums = contents.checksums;
    if (indexes)
        *indexes = std::move(contents.lineStarts);
    return {std::move(dict), {}, {}, {}};
}

LoadResult loadDictionaryFiles(const QString &folder, LineStartIndexes *indexes)
{
    return loadDictionaryFiles(dataFilePaths(folder), indexes);
}

LoadResult verifyDictionaryFiles(const QString &folder)
{
    const DataFilePaths paths = dataFilePaths(folder);
    std::array<std::string, DataFileCount> localPaths;
    for (std::size_t f = 0; f < paths.size(); ++f)
        localPaths[f] = QFile::encodeName(paths[f]).toStdString();
    const FolderReading read = readDataFolder(localPaths, KeepContents::no, WithLineStarts::no);
    if (read.contents)
        return {};
    LoadResult result = failure(read.failure);
    result.failedPath = paths[std::size_t(read.failure.file)];
    return result;
}
