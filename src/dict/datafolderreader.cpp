#include "datafolderreader.h"

#include <QFile>

Result<std::unique_ptr<DataFolderReader>> DataFolderReader::open(const QString &folder,
                                                                 const VerificationStamp &stamp)
{
    using Failure = Result<std::unique_ptr<DataFolderReader>>;
    Outcome<std::unique_ptr<StampedFolder>> opened =
        StampedFolder::open(QFile::encodeName(folder).toStdString(), stamp.matched);
    if (!opened)
        return Failure::failure(QFile::decodeName(QByteArray::fromStdString(opened.error())));
    std::unique_ptr<StampedFolder> files = std::move(opened).value();
    // What a crash left of a stamp written shortly before is not believed: the folder is
    // then verified in full, and stamped anew.
    if (!files->wholeIndexIntact())
        return Failure::failure(QStringLiteral("damaged stamp"));
    return std::unique_ptr<DataFolderReader>(new DataFolderReader(std::move(files)));
}
