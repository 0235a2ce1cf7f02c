#include "datafolderreader.h"

#include <QFile>

Result<std::unique_ptr<DataFolderReader>> DataFolderReader::open(const QString &folder,
                                                                 const VerificationStamp &stamp)
{
    using Failure = Result<std::unique_ptr<DataFolderReader>>;
    std::string error;
    std::unique_ptr<StampedFolder> files = StampedFolder::open(
        QFile::encodeName(folder).toStdString(), QFile::encodeName(stamp.stampPath).toStdString(),
        stamp.matched, &error);
    if (!files)
        return Failure::failure(QFile::decodeName(QByteArray::fromStdString(error)));
    return std::unique_ptr<DataFolderReader>(new DataFolderReader(std::move(files)));
}
