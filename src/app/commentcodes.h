#pragma once

#include "lookup/entrylayout.h"

#include <QString>
#include <QStringView>

#include <vector>

// What the codes of the entry list's comments stand for, in Polish and Esperanto:
// "P — czasownik przechodni / transitiva verbo". Empty for a word that is no code.
QString commentCodeExplanation(QStringView code);

// The explanation of the code drawn at `x` in a row laid out as `runs` (a marker, "(U)"
// or one abbreviation of a group); empty where no code is drawn.
QString codeExplanationAt(const std::vector<DrawnRun> &runs, int x, const TextWidth &width);

// What the status line's counts mean, for the view mode's parts.
QString statusCountsExplanation(int viewMode, qsizetype plEntries, qsizetype plLines,
                                qsizetype eoEntries, qsizetype eoLines);
