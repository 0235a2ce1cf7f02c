#pragma once

#include "phrasequery.h"

#include "dict/dictionary.h"
#include "dict/qtcollation.h"

// Substring search over keys (see findInKeys); -1 when there is none.
inline qsizetype findKeys(QStringView keys, QStringView phrase, qsizetype from = 0)
{
    return findInKeys(utf16View(keys), utf16View(phrase), from);
}

// True when the keys of an entry's display text qualify under the query's mode.
bool keysMatch(const PhraseQuery &query, QStringView entryKeys);

// True when entry `row` of the side qualifies under the query's mode.
bool entryMatches(const PhraseQuery &query, const Dictionary &dictionary, Side side, qsizetype row);
