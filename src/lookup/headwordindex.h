#pragma once

#include "format/side.h"

#include <QHash>
#include <QList>
#include <QString>

// The headwords of one side by their collation keys, for the analysis of a typed word,
// which asks about many candidate words: exactly as the lookup compares them (letter case
// aside), with the diacritics set aside as well (`ksiazka` finds `książka`, `cambro`
// `ĉambro`), and by each word of a headword of several words (`ogóle` finds `w ogóle`).
class HeadwordIndex {
public:
    // `Entries` is a Dictionary or a reader with the same accessors.
    template <typename Entries> static HeadwordIndex of(const Entries &dictionary, Side side)
    {
        HeadwordIndex index;
        const qsizetype count = dictionary.entryCount(side);
        index.m_rows.reserve(count);
        for (qsizetype row = 0; row < count; ++row)
            index.add(row, dictionary.headword(side, row));
        return index;
    }

    // The first row whose headword is `word` as the lookup compares them, -1 when none is.
    qsizetype row(QStringView word) const;
    // The first rows of the headwords that are `word` with the diacritics set aside, in
    // the table's order.
    QList<qsizetype> foldedRows(QStringView word) const;
    // The first rows of the headwords of several words of which one is `word` (compared as
    // the lookup compares), in the table's order.
    QList<qsizetype> phraseRows(QStringView word) const;

private:
    void add(qsizetype row, QStringView headword);

    QHash<QString, qsizetype> m_rows;
    QMultiHash<QString, qsizetype> m_folded;
    QMultiHash<QString, qsizetype> m_phraseWords;
};

// Collation keys with the diacritics set aside: each letter's key becomes its base
// letter's (`ą` the key of `a`, `ż` that of `z`).
void foldCollationKeys(QString &keys);
