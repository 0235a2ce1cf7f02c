#include "installedfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

QString installedFile(QLatin1StringView relativePath, const char *buildFile)
{
    QStringList paths;
    // bin/tremvik and libexec/tremvik/tremvik-cli-full both find share/ above them.
    const QString appDir = QCoreApplication::applicationDirPath();
    if (!appDir.isEmpty())
        paths << appDir + u"/../" + relativePath << appDir + u"/../../" + relativePath;
    if (buildFile)
        paths << QString::fromUtf8(buildFile);
    for (const QString &path : std::as_const(paths)) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}
