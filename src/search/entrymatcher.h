#pragma once

#include "phrasequery.h"

#include "dict/dictionary.h"

// True when the keys of an entry's display text qualify under the query's mode.
bool keysMatch(const PhraseQuery &query, QStringView entryKeys);

// True when entry `row` of the side qualifies under the query's mode.
bool entryMatches(const PhraseQuery &query, const Dictionary &dictionary, Side side, qsizetype row);
