#pragma once

#include "headwordlookup.h"

#include "dict/collation.h"
#include "format/side.h"

#include <QString>
#include <QStringList>

#include <vector>

class PolishMorphology;

// The dictionary forms `text` may be an inflection of, most likely first: for Polish
// those the morphology gives (`psa` -> `pies`; a verb also with `się`), for Esperanto
// those its regular endings give (the x-system converted first). Not checked against any
// dictionary; without `polish` there are no Polish ones.
QStringList lemmaCandidates(Side side, QStringView text, const PolishMorphology *polish);

// A headword that the typed text is an inflected form of, and its row.
struct FormOffer {
    qsizetype row = -1;
    QString headword;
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

// The headwords `text` is an inflected form of, best first, each once (`psa` -> pies;
// `lat` -> lato, rok). `Entries` is a Dictionary or a reader with the same accessors.
template <typename Entries>
std::vector<FormOffer> inflectedFormOffers(const Entries &dictionary, Side side, QStringView text,
                                           const PolishMorphology *polish)
{
    std::vector<FormOffer> offers;
    for (const QString &lemma : lemmaCandidates(side, text, polish)) {
        const qsizetype row = exactHeadwordRow(dictionary, side, lemma);
        if (row < 0)
            continue;
        const bool known = std::any_of(offers.begin(), offers.end(),
                                       [&](const FormOffer &o) { return o.row == row; });
        if (!known)
            offers.push_back({row, QStringView(dictionary.headword(side, row)).toString()});
    }
    return offers;
}
