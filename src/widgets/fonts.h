#pragma once

#include <QFont>
#include <QString>

// The window fonts are measured for Tahoma. Where the system has no Tahoma, a
// Tahoma-compatible font shipped with the desktop is registered under that name.
void registerTahoma();

// Every letter of Polish and Esperanto, small and capital.
QString polishAndEsperantoLetters();

// Whether `family` draws every one of those letters itself, without a fallback font.
bool coversPolishAndEsperanto(const QString &family);

// The family the windows use: Tahoma when it draws every Polish and Esperanto letter
// itself, otherwise one sans font that does (DejaVu Sans on Debian), so that no word is
// drawn with letters of two fonts. Needs a running QGuiApplication.
QString windowFontFamily();

// The window font at a size in points, converted to pixels at 96 dots per inch as the
// layout expects (7 pt is 9 px, 8 pt 11 px, 11 pt 15 px, 12 pt 16 px).
QFont windowFont(int points);
int pointsToPixels(int points);
