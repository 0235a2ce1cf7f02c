#include "headwordlookup.h"

#include "dict/collation.h"

void entryHeadKeys(const Dictionary &dictionary, Side side, qsizetype row, QString &keys)
{
    toCollationKeys(dictionary.headword(side, row), keys);
}

namespace {

// The keys of a headword, cut to the length of the typed keys.
QStringView cutTo(const QString &headKeys, qsizetype length)
{
    return QStringView(headKeys).left(std::min(headKeys.size(), length));
}

} // namespace

qsizetype lookupHeadwordRow(const Dictionary &dictionary, Side side, QStringView text)
{
    const qsizetype n = dictionary.entryCount(side);
    if (n == 0)
        return -1;
    QString k;
    toCollationKeys(text, k);
    const qsizetype last = n - 1;
    QString h;
    const auto cutKeys = [&](qsizetype row) {
        entryHeadKeys(dictionary, side, row, h);
        return cutTo(h, k.size());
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
