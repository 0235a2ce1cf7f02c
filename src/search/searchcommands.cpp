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
    if (texts && scansKeyTexts(query))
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
    if (texts && scansKeyTexts(query)) {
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
bool scansKeyTexts(const PhraseQuery &query)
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
    // [command][mode][side]
    static const char16_t *const messages[3][4][2] = {
        {{u" Hasło nie znalezione", u" Vorto ne estas trovita"},
         {u" Żadne hasło nie zawiera wszystkich podanych fraz",
          u" Neniu termino entenas ĉiujn donitajn frazojn"},
         {u" Żadne hasło nie zawiera ani jednej z podanych fraz",
          u" Neniu termino entenas iun ajn el donitaj frazoj"},
         {u" Nie ma hasła niezawierającego podanych fraz",
          u" Ekzistas neniu termino sen ĉiuj donitaj frazoj"}},
        {{u" Fraza nie występuje w poprzedzających hasłach",
          u" Frazo ne troviĝas en antaŭaj terminoj"},
         {u" Żadne poprzednie hasło nie zawiera wszystkich podanych fraz",
          u" Neniu antaŭa termino entenas ĉiujn donitajn frazojn"},
         {u" Żadne poprzednie hasło nie zawiera ani jednej z podanych fraz",
          u" Neniu antaŭa termino entenas iun ajn el donitaj frazoj"},
         {u" Nie ma poprzedniego hasła niezawierającego podanych fraz",
          u" Ekzistas neniu antaŭa termino sen ĉiuj donitaj frazoj"}},
        {{u" Fraza nie występuje w następnych hasłach", u" Frazo ne troviĝas en sekvaj terminoj"},
         {u" Żadne następne hasło nie zawiera wszystkich podanych fraz",
          u" Neniu sekva termino entenas ĉiujn donitajn frazojn"},
         {u" Żadne następne hasło nie zawiera ani jednej z podanych fraz",
          u" Neniu sekva termino entenas iun ajn el donitaj frazoj"},
         {u" Nie ma następnego hasła niezawierającego podanych fraz",
          u" Ekzistas neniu sekva termino sen ĉiuj donitaj frazoj"}},
    };
    return QString::fromUtf16(messages[int(command)][int(mode)][side == Side::pl ? 0 : 1]);
}
