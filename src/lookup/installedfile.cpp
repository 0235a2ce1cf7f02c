#include "installedfile.h"

#include "analysis/installeddata.h"

#include <QCoreApplication>
#include <QFile>

QString installedFile(QLatin1StringView relativePath, const char *buildFile)
{
    // bin/tremvik and libexec/tremvik/tremvik-cli-full both find share/ above them.
    const QString appDir = QCoreApplication::applicationDirPath();
    return QFile::decodeName(QByteArray::fromStdString(
        installedDataFile(std::string_view(relativePath.data(), std::size_t(relativePath.size())),
                          QFile::encodeName(appDir).toStdString(), buildFile)));
}
