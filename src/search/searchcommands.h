#pragma once

#include "phrasequery.h"

#include "dict/dictionary.h"

#include <functional>

// The scans of the search commands; -1 when nothing qualifies. None of them wraps.
qsizetype findFirstMatch(const PhraseQuery &query, const Dictionary &dictionary, Side side);
// The nearest qualifying entry below `current`.
qsizetype findPreviousMatch(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                            qsizetype current);
// The nearest qualifying entry above `current`.
qsizetype findNextMatch(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                        qsizetype current);
// Reports every qualifying entry in ascending order as the scan reaches it; the scan ends
// early when `found` returns false.
void findAllMatches(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                    const std::function<bool(qsizetype)> &found);

// The same from `firstRow` upwards.
void findAllMatchesFrom(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                        qsizetype firstRow, const std::function<bool(qsizetype)> &found);

enum class SearchCommand { first, previous, next };

// The status-line message of a search that found nothing, in the side's language, with
// its leading blank.
QString notFoundMessage(SearchCommand command, SearchMode mode, Side side);
