#pragma once

#include "headwordindex.h"
#include "wordanalysis.h"

#include <string>
#include <string_view>
#include <vector>

class PolishMorphology;

// A headword that the typed text may mean: its row, and how the text leads to it (empty for
// an inflected form; see WordReading).
using HeadwordOffer = WordReading;

// The headwords `text` may mean, best first, each once (`psa` -> pies; `lat` -> rok,
// lato; `laborado` -> labori (-ad-)): the analysis of analyseWord on the index's table, with
// a headword written exactly as typed first, and a word in small letters led to the common
// word before a name of the same letters.
std::vector<HeadwordOffer> headwordOffers(const HeadwordIndex &index, std::u16string_view text,
                                          const PolishMorphology *polish);

// The row whose headword is `text` as the lookup compares them (letter case and the
// collation's equal letters aside), -1 when there is none.
std::ptrdiff_t exactHeadwordRow(const HeadwordTable &table, std::u16string_view text);

// A headword written exactly as `text`, letter case too, where the lookup (which sets letter
// case aside) selects another of the same keys: typed `bono`, the lookup's row is `Bono :
// Bonn` and this is `bono : dobro`. -1 when there is none.
std::ptrdiff_t sameCaseHeadwordRow(const HeadwordIndex &index, std::u16string_view text);

// For a headword with a capital, the first of the rows of the same keys written in small
// letters (`Pan` -> `pan`); else `row` itself.
std::ptrdiff_t smallLetterRow(const HeadwordTable &table, std::ptrdiff_t row);
