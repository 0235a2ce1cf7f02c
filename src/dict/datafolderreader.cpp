#include "datafolderreader.h"

#include <QFile>

Result<std::unique_ptr<DataFolderReader>> DataFolderReader::open(const QString &folder,
                                                                 const VerificationStamp &stamp)
{
    using Failure = Result<std::unique_ptr<DataFolderReader>>;
    std::string error;
    std::unique_ptr<StampedFolder> files =
        StampedFolder::open(QFile::encodeName(folder).toStdString(), stamp.matched, &error);
    if (!files)
        return Failure::failure(QFile::decodeName(QByteArray::fromStdString(error)));
    // What a crash left of a stamp written shortly before is not believed: the folder is
    // then verified in full, and stamped anew.
    if (!files->wholeIndexIntact())
        return Failure::failure(QStringLiteral("damaged stamp"));
    return std::unique_ptr<DataFolderReader>(new DataFolderReader(std::move(files)));
}
