#pragma once

#include <QFont>

// The window fonts are measured for Tahoma. Where the system has no Tahoma, a
// Tahoma-compatible font shipped with the desktop is registered under that name.
void registerTahoma();

// Tahoma at a size in points, converted to pixels at 96 dots per inch as the layout
// expects (7 pt is 9 px, 8 pt 11 px, 11 pt 15 px, 12 pt 16 px).
QFont tahoma(int points);
int pointsToPixels(int points);
