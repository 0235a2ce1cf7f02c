/*
 * Decides whether one entry qualifies, by building its keys and looking for the phrases in the
 * whole display text, separators included.
 */
#include "entrymatcher.h"

#include "entrykeytexts.h"

#include <algorithm>

bool keysMatch(const PhraseQuery &query, QStringView entryKeys)
{
    const auto occurs = [entryKeys](const QString &phrase) {
        return findKeys(entryKeys, phrase) >= 0;
    };
    // wholeText reads the first phrase, so the list must not be empty there; with no phrases,
    // allPhrases and noPhrase hold and anyPhrase does not.
    switch (query.mode) {
    case SearchMode::wholeText:
        return occurs(query.phrases.front());
    case SearchMode::allPhrases:
        return std::all_of(query.phrases.cbegin(), query.phrases.cend(), occurs);
    case SearchMode::anyPhrase:
        return std::any_of(query.phrases.cbegin(), query.phrases.cend(), occurs);
    case SearchMode::noPhrase:
        return std::none_of(query.phrases.cbegin(), query.phrases.cend(), occurs);
    }
    return false;
}

bool entryMatches(const PhraseQuery &query, const Dictionary &dictionary, Side side, qsizetype row)
{
    QString keys;
    entryKeysInto(dictionary, side, row, keys);
    return keysMatch(query, keys);
}
