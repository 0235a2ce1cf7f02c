#pragma once

#include "analysisreadings.h"
#include "headwordindex.h"

#include <string>
#include <string_view>
#include <vector>

class PolishMorphology;

// The Polish readings of one word (see analyseWord), added to `readings`.
void analysePolishWord(const HeadwordIndex &index, const PolishMorphology *polish,
                       std::u16string_view word, ReadingList &readings);

// What a word of a group may stand for in a headword of several words: itself in small
// letters, then its lemmas, the usual first.
std::vector<std::u16string> polishGroupCandidates(const PolishMorphology *polish,
                                                  std::u16string_view word);
