#pragma once

#include "phrasequery.h"
#include "searchkeys.h"

#include "dict/dictionary.h"
#include "query/entryreads.h"

#include <functional>

// The scans of the search commands; -1 when nothing qualifies. None of them wraps. With
// the dictionary's search keys they read those; without them (or with keys of another
// dictionary) they convert entry by entry, with the same results.
qsizetype findFirstMatch(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                         const SearchKeys *keys = nullptr);
// The nearest qualifying entry below `current`.
qsizetype findPreviousMatch(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                            qsizetype current, const SearchKeys *keys = nullptr);
// The nearest qualifying entry above `current`.
qsizetype findNextMatch(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                        qsizetype current, const SearchKeys *keys = nullptr);
// Reports every qualifying entry in ascending order as the scan reaches it; the scan ends
// early when `found` returns false.
void findAllMatches(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                    const std::function<bool(qsizetype)> &found, const SearchKeys *keys = nullptr);

// The same from `firstRow` upwards.
void findAllMatchesFrom(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                        qsizetype firstRow, const std::function<bool(qsizetype)> &found,
                        const SearchKeys *keys = nullptr);

// The same scans over keys made beforehand, without the dictionary, for the queries that
// keys can answer (scansKeyTexts).
bool qtScansKeyTexts(const PhraseQuery &query);
void findAllMatchesInKeys(const PhraseQuery &query, const KeyTextsView &texts, qsizetype firstRow,
                          const std::function<bool(qsizetype)> &found);
qsizetype findPreviousMatchInKeys(const PhraseQuery &query, const KeyTextsView &texts,
                                  qsizetype current);

// notFoundText (query/entryreads.h) as a QString.
QString notFoundMessage(SearchCommand command, SearchMode mode, Side side);
