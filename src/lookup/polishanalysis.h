#pragma once

#include "analysisreadings.h"
#include "headwordindex.h"

#include <QString>
#include <QStringList>

class PolishMorphology;

// The Polish readings of one word (see analyseWord), added to `readings`.
void analysePolishWord(const HeadwordIndex &index, const PolishMorphology *polish,
                       const QString &word, ReadingList &readings);

// What a word of a group may stand for in a headword of several words: itself in small
// letters, then its lemmas, the usual first.
QStringList polishGroupCandidates(const HeadwordIndex &index, const PolishMorphology *polish,
                                  const QString &word);
