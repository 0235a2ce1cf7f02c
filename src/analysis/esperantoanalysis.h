#pragma once

#include "analysisreadings.h"
#include "headwordindex.h"

#include <string>
#include <string_view>
#include <vector>

// The Esperanto readings of one word, the x-system already converted (see analyseWord),
// added to `readings`.
void analyseEsperantoWord(const HeadwordIndex &index, std::u16string_view word,
                          ReadingList &readings);

// What a word of a group may stand for in a headword of several words: its lemmas by the
// endings, the likeliest first.
std::vector<std::u16string> esperantoGroupCandidates(std::u16string_view word);
