#include "fonts.h"

#include <QFile>
#include <QFontDatabase>

void registerTahoma()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    const QString candidates[] = {
        QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
        QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"),
    };
    for (const QString &path : candidates) {
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}

int pointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

QFont tahoma(int points)
{
    QFont font;
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        font.setFamily(QStringLiteral("Tahoma"));
    else
        font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pointsToPixels(points));
    return font;
}
