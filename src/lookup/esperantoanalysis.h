#pragma once

#include "analysisreadings.h"
#include "headwordindex.h"

#include <QString>
#include <QStringList>

// The Esperanto readings of one word, the x-system already converted (see analyseWord),
// added to `readings`.
void analyseEsperantoWord(const HeadwordIndex &index, const QString &word, ReadingList &readings);

// What a word of a group may stand for in a headword of several words: its lemmas by the
// endings, the likeliest first.
QStringList esperantoGroupCandidates(const QString &word);
