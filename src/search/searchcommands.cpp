#include "searchcommands.h"

#include "entrykeytexts.h"
#include "entrymatcher.h"

qsizetype findFirstMatch(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                         const SearchKeys *keys)
{
    return findNextMatch(query, dictionary, side, -1, keys);
}

qsizetype findPreviousMatch(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                            qsizetype current, const SearchKeys *keys)
{
    const qsizetype last = std::min(current, dictionary.entryCount(side)) - 1;
    if (last < 0)
        return -1;
    const KeyTextsView *texts = keyTextsFor(keys, dictionary, side);
    if (texts && qtScansKeyTexts(query))
        return lastMatchInKeys(query.mode, query.phraseViews(), *texts, last);
    QString entryKeys;
    for (qsizetype row = last; row >= 0; --row) {
        entryKeysInto(dictionary, side, row, entryKeys);
        if (keysMatch(query, entryKeys))
            return row;
    }
    return -1;
}

qsizetype findNextMatch(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                        qsizetype current, const SearchKeys *keys)
{
    qsizetype found = -1;
    findAllMatchesFrom(
        query, dictionary, side, current + 1,
        [&found](qsizetype row) {
            found = row;
            return false;
        },
        keys);
    return found;
}

void findAllMatches(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                    const std::function<bool(qsizetype)> &found, const SearchKeys *keys)
{
    findAllMatchesFrom(query, dictionary, side, 0, found, keys);
}

void findAllMatchesFrom(const PhraseQuery &query, const Dictionary &dictionary, Side side,
                        qsizetype firstRow, const std::function<bool(qsizetype)> &found,
                        const SearchKeys *keys)
{
    const KeyTextsView *texts = keyTextsFor(keys, dictionary, side);
    if (texts && qtScansKeyTexts(query)) {
        findAllMatchesInKeys(query, *texts, firstRow, found);
        return;
    }
    // Without the cache: each entry's keys into one reused buffer.
    QString entryKeys;
    const qsizetype count = dictionary.entryCount(side);
    for (qsizetype row = std::max<qsizetype>(firstRow, 0); row < count; ++row) {
        entryKeysInto(dictionary, side, row, entryKeys);
        if (keysMatch(query, entryKeys) && !found(row))
            return;
    }
}

// A phrase holding the separator could match across entries; such queries are tested entry
// by entry. A phrase field never holds one.
bool qtScansKeyTexts(const PhraseQuery &query)
{
    return scansKeyTexts(query.phraseViews());
}

void findAllMatchesInKeys(const PhraseQuery &query, const KeyTextsView &texts, qsizetype firstRow,
                          const std::function<bool(qsizetype)> &found)
{
    forEachMatchInKeys(query.mode, query.phraseViews(), texts, firstRow, found);
}

qsizetype findPreviousMatchInKeys(const PhraseQuery &query, const KeyTextsView &texts,
                                  qsizetype current)
{
    const qsizetype last = std::min(current, qsizetype(texts.count())) - 1;
    return last < 0 ? -1 : lastMatchInKeys(query.mode, query.phraseViews(), texts, last);
}

QString notFoundMessage(SearchCommand command, SearchMode mode, Side side)
{
    const std::string_view text = notFoundText(command, mode, side);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
