#pragma once

#include "headwordindex.h"
#include "headwordlookup.h"
#include "wordanalysis.h"

#include "dict/collation.h"
#include "format/side.h"

#include <QString>

#include <algorithm>
#include <vector>

class PolishMorphology;

// A headword that the typed text may mean, its row, and how the text leads to it (empty for
// an inflected form; see WordReading).
struct FormOffer {
    qsizetype row = -1;
    QString headword;
    QString how;
    friend bool operator==(const FormOffer &, const FormOffer &) = default;
};

// The row whose headword is `text` as the lookup compares them (letter case and the
// collation's equal letters aside), -1 when there is none.
template <typename Entries>
qsizetype exactHeadwordRow(const Entries &dictionary, Side side, QStringView text)
{
    const qsizetype row = lookupHeadwordRow(dictionary, side, text);
    if (row < 0 || text.isEmpty())
        return -1;
    QString keys, head;
    toCollationKeys(text, keys);
    entryHeadKeys(dictionary, side, row, head);
    return keys == head ? row : -1;
}

// A headword written exactly as `text`, letter case too, where the lookup (which sets letter
// case aside) selects another of the same keys: typed `bono`, the lookup's row is `Bono :
// Bonn` and this is `bono : dobro`. -1 when there is none.
template <typename Entries>
qsizetype sameCaseHeadwordRow(const Entries &dictionary, const HeadwordIndex &index, Side side,
                              QStringView text)
{
    const QStringView typed = text.trimmed();
    const qsizetype looked = index.row(typed);
    if (looked < 0 || QStringView(dictionary.headword(side, looked)) == typed)
        return -1;
    // Rows of equal keys lie together, ordered by their headwords as written.
    QString keys, next;
    entryHeadKeys(dictionary, side, looked, keys);
    for (qsizetype row = looked + 1; row < dictionary.entryCount(side); ++row) {
        entryHeadKeys(dictionary, side, row, next);
        if (next != keys)
            break;
        if (QStringView(dictionary.headword(side, row)) == typed)
            return row;
    }
    return -1;
}

// For a headword with a capital, the first of the rows of the same keys written in small
// letters (`Pan` -> `pan`); else `row` itself.
template <typename Entries>
qsizetype smallLetterRow(const Entries &dictionary, Side side, qsizetype row)
{
    // A QString from a reader of the files, a view into a Dictionary: kept as given.
    const auto head = dictionary.headword(side, row);
    if (head.isEmpty() || !head.front().isUpper())
        return row;
    QString keys, next;
    entryHeadKeys(dictionary, side, row, keys);
    for (qsizetype r = row + 1; r < dictionary.entryCount(side); ++r) {
        entryHeadKeys(dictionary, side, r, next);
        if (next != keys)
            break;
        const auto other = dictionary.headword(side, r);
        if (!other.isEmpty() && other.front().isLower())
            return r;
    }
    return row;
}

// The headwords `text` may mean, best first, each once (`psa` -> pies; `lat` -> rok,
// lato; `laborado` -> labori (-ad-)): the analysis of analyseWord on `index`, the side's
// index of `dictionary`. `Entries` is a Dictionary or a reader with the same accessors.
template <typename Entries>
std::vector<FormOffer> headwordOffers(const Entries &dictionary, const HeadwordIndex &index,
                                      Side side, QStringView text, const PolishMorphology *polish)
{
    std::vector<FormOffer> offers;
    if (const qsizetype row = sameCaseHeadwordRow(dictionary, index, side, text); row >= 0)
        offers.push_back({row, QStringView(dictionary.headword(side, row)).toString(), {}});
    // A word in small letters means the common word before a name of the same letters
    // (`panie` is pan's, not Pan's as God; `teron` tero's, not Tero's as the planet).
    const QStringView typed = text.trimmed();
    const bool small = !typed.isEmpty() && typed.front().isLower();
    for (WordReading &reading : analyseWord(index, side, text, polish)) {
        const qsizetype row = small ? smallLetterRow(dictionary, side, reading.row) : reading.row;
        const bool known = std::any_of(offers.begin(), offers.end(),
                                       [&](const FormOffer &o) { return o.row == row; });
        if (!known)
            offers.push_back({row, QStringView(dictionary.headword(side, row)).toString(),
                              std::move(reading.how)});
    }
    return offers;
}
