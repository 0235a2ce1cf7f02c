#include "searchcommands.h"

#include "entrykeytexts.h"
#include "entrymatcher.h"

#include <limits>

namespace {

// Walks a side's key buffer upwards from a row, keeping for each phrase the position of
// its next occurrence, so that every phrase is looked for once per hit instead of once
// per entry. The separator after each entry keeps a hit inside one entry.
class ForwardScan {
public:
    ForwardScan(const EntryKeyTexts &texts, const PhraseQuery &query, qsizetype firstRow)
        : m_texts(texts), m_query(query), m_row(std::max<qsizetype>(firstRow, 0)),
          m_hits(std::size_t(query.phrases.size()), -1)
    {
    }

    // The next qualifying row, or -1.
    qsizetype next()
    {
        const qsizetype count = m_texts.count();
        while (m_row < count) {
            qsizetype lowest = count, highest = -1;
            for (std::size_t i = 0; i < m_hits.size(); ++i) {
                const qsizetype row = hitRow(i);
                lowest = std::min(lowest, row);
                highest = std::max(highest, row);
            }
            switch (m_query.mode) {
            case SearchMode::wholeText:
            case SearchMode::anyPhrase:
                m_row = lowest + 1;
                return lowest < count ? lowest : -1;
            case SearchMode::allPhrases:
                if (highest >= count) {
                    m_row = count;
                    return -1;
                }
                if (lowest == highest) {
                    m_row = highest + 1;
                    return highest;
                }
                m_row = highest; // no row before it holds every phrase
                break;
            case SearchMode::noPhrase:
                if (m_row < lowest)
                    return m_row++;
                ++m_row;
                break;
            }
        }
        return -1;
    }

private:
    // The row of phrase i's first occurrence at or after the current row (count if none).
    qsizetype hitRow(std::size_t i)
    {
        const qsizetype start = m_texts.start(m_row);
        if (m_hits[i] < start && m_hits[i] != NoHit)
            m_hits[i] = findKeys(m_texts.keys, m_query.phrases[qsizetype(i)], start);
        if (m_hits[i] < 0)
            m_hits[i] = NoHit;
        if (m_hits[i] == NoHit)
            return m_texts.count();
        // Most hits of a frequent phrase lie in the row at hand; skip the bisection then.
        if (m_hits[i] < m_texts.start(m_row + 1))
            return m_row;
        return m_texts.entryAt(m_hits[i]);
    }

    static constexpr qsizetype NoHit = std::numeric_limits<qsizetype>::max();
    const EntryKeyTexts &m_texts;
    const PhraseQuery &m_query;
    qsizetype m_row;
    std::vector<qsizetype> m_hits;
};

// The same walk downwards from a row, with each phrase's last occurrence that ends
// within the rows still to be visited.
qsizetype previousRow(const EntryKeyTexts &texts, const PhraseQuery &query, qsizetype row)
{
    const QStringView keys(texts.keys);
    std::vector<qsizetype> hits(std::size_t(query.phrases.size()), keys.size());
    const auto hitRow = [&](std::size_t i) -> qsizetype {
        const QString &phrase = query.phrases[qsizetype(i)];
        const qsizetype limit = texts.start(row + 1) - 1 - phrase.size();
        if (hits[i] > limit)
            hits[i] = limit < 0 ? -1 : findKeysBackward(keys, phrase, limit);
        if (hits[i] < 0)
            return -1;
        if (hits[i] >= texts.start(row))
            return row;
        return texts.entryAt(hits[i]);
    };
    while (row >= 0) {
        qsizetype lowest = row + 1, highest = -1;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const qsizetype r = hitRow(i);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        switch (query.mode) {
        case SearchMode::wholeText:
        case SearchMode::anyPhrase:
            return highest;
        case SearchMode::allPhrases:
            if (lowest < 0 || lowest == highest)
                return lowest;
            row = lowest; // no row after it holds every phrase
            break;
        case SearchMode::noPhrase:
            if (row > highest)
                return row;
            --row;
            break;
        }
    }
    return -1;
}

} // namespace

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
    const EntryKeyTexts *texts = keyTextsFor(keys, dictionary, side);
    if (texts && scansKeyTexts(query))
        return previousRow(*texts, query, last);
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
    const EntryKeyTexts *texts = keyTextsFor(keys, dictionary, side);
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
    return std::none_of(query.phrases.cbegin(), query.phrases.cend(),
                        [](const QString &p) { return p.contains(EntryKeySeparator); });
}

void findAllMatchesInKeys(const PhraseQuery &query, const EntryKeyTexts &texts, qsizetype firstRow,
                          const std::function<bool(qsizetype)> &found)
{
    ForwardScan scan(texts, query, firstRow);
    for (qsizetype row = scan.next(); row >= 0; row = scan.next()) {
        if (!found(row))
            return;
    }
}

qsizetype findPreviousMatchInKeys(const PhraseQuery &query, const EntryKeyTexts &texts,
                                  qsizetype current)
{
    const qsizetype last = std::min(current, texts.count()) - 1;
    return last < 0 ? -1 : previousRow(texts, query, last);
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
