#pragma once

#include "analysis/headwordindex.h"

#include <string>
#include <string_view>

class PolishMorphology;

// The answer of `forms` for one text (UTF-16), appended to `out` in UTF-8: a line
// ROW<TAB>HEADWORD for each headword the text may mean, the likeliest first, with a third
// field <TAB>HOW where the text is more than an inflection of it (see headwordOffers).
// Gives whether there was any.
bool appendFormsAnswer(const HeadwordIndex &index, std::u16string_view text,
                       const PolishMorphology *polish, std::string &out);
