#pragma once

#include "dict/collation.h"
#include "dict/dictionary.h"

#include <QString>

// The headword of entry `row` converted to collation keys, into `keys` (reusing its buffer).
template <typename Entries>
void entryHeadKeys(const Entries &dictionary, Side side, qsizetype row, QString &keys)
{
    toCollationKeys(dictionary.headword(side, row), keys);
}

// The row the type-ahead lookup selects for `text`: the first entry whose headword keys
// begin with the keys of `text`; when none does, the entry at which the text would sort
// (see the note on the last probe). -1 for an empty table. `Entries` is a Dictionary or a
// reader with the same accessors.
template <typename Entries>
qsizetype lookupHeadwordRow(const Entries &dictionary, Side side, QStringView text)
{
    const qsizetype n = dictionary.entryCount(side);
    if (n == 0)
        return -1;
    QString k;
    toCollationKeys(text, k);
    const qsizetype last = n - 1;
    QString h;
    // The keys of a headword, cut to the length of the typed keys.
    const auto cutKeys = [&](qsizetype row) {
        entryHeadKeys(dictionary, side, row, h);
        return QStringView(h).left(std::min(h.size(), k.size()));
    };
    // Binary search on the cut keys; without a match, mid keeps the last probe.
    qsizetype lo = 0, hi = last, mid = 0;
    bool found = false;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const int order = compareKeys(k, cutKeys(mid));
        if (order == 0) {
            found = true;
            break;
        }
        if (order < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (found) {
        // Settle on the first match. Cut keys of a sorted table are sorted too, so the
        // matching entries form one run and its start is found by bisection instead of
        // walking back one entry at a time (an empty text matches the whole table).
        qsizetype first = 0, end = mid;
        while (first < end) {
            const qsizetype probe = (first + end) / 2;
            if (compareKeys(cutKeys(probe), k) < 0)
                first = probe + 1;
            else
                end = probe;
        }
        return first;
    }
    // No match: step past a last probe that sorts before the text. A probe that ended on
    // row 0 is kept as it is, even when the text sorts after it.
    if (mid != 0 && mid < last && compareKeys(k, cutKeys(mid)) > 0)
        ++mid;
    return mid;
}
