/*
 * Picks one font family for the windows and makes fonts of it in pixel sizes. windowFontFamily
 * tries its candidates in order with coversPolishAndEsperanto and keeps the first answer for the
 * rest of the run, so registerTahoma has to come before the first call that needs the family.
 */
#include "fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>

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

QString polishAndEsperantoLetters()
{
    return QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻĉĝĥĵŝŭĈĜĤĴŜŬ");
}

bool coversPolishAndEsperanto(const QString &family)
{
    if (!QFontDatabase::hasFamily(family))
        return false;
    QFont font(family);
    font.setPixelSize(16);
    // The raw font is the one file the family resolves to, without fallbacks.
    const QRawFont raw = QRawFont::fromFont(font);
    // Qt may resolve an unsuitable family to another one; comparing the names keeps that
    // substitute from passing for `family`.
    if (!raw.isValid() || raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
        return false;
    for (const QChar letter : polishAndEsperantoLetters()) {
        if (!raw.supportsCharacter(letter))
            return false;
    }
    return true;
}

QString windowFontFamily()
{
    // Which fonts the system has does not change while the program runs.
    static const QString family = [] {
        for (const QString &candidate :
             {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
              QStringLiteral("Liberation Sans")}) {
            if (coversPolishAndEsperanto(candidate))
                return candidate;
        }
        // When no candidate has all the letters, the system's general font is used without
        // checking it.
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

int pointsToPixels(int points)
{
    // Adding 36, half of 72, rounds to the nearest pixel: 8 pt gives (768 + 36) / 72 = 11, where
    // plain division would give 10.
    return (points * 96 + 36) / 72;
}

QFont windowFont(int points)
{
    QFont font(windowFontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pointsToPixels(points));
    return font;
}
