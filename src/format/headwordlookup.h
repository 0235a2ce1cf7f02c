#pragma once

#include "collation.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

// The row the type-ahead lookup selects among `count` headwords sorted by their keys: the
// first whose keys begin with `keys`; when none does, the row at which the keys would sort
// (see the note on the last probe). -1 for an empty table. `order(row)` gives
// compareKeys(keys, the row's keys cut to the length of the keys), so that a table can be
// read in place.
template <typename Order> std::ptrdiff_t lookupRowByOrder(std::ptrdiff_t count, const Order &order)
{
    if (count == 0)
        return -1;
    const std::ptrdiff_t last = count - 1;
    // Binary search on the cut keys; without a match, mid keeps the last probe.
    std::ptrdiff_t lo = 0, hi = last, mid = 0;
    bool found = false;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const int o = order(mid);
        if (o == 0) {
            found = true;
            break;
        }
        if (o < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (found) {
        // Settle on the first match. Cut keys of a sorted table are sorted too, so the
        // matching entries form one run and its start is found by bisection instead of
        // walking back one entry at a time (empty keys match the whole table).
        std::ptrdiff_t first = 0, end = mid;
        while (first < end) {
            const std::ptrdiff_t probe = (first + end) / 2;
            if (order(probe) > 0)
                first = probe + 1;
            else
                end = probe;
        }
        return first;
    }
    // No match: step past a last probe that sorts before the keys. A probe that ended on
    // row 0 is kept as it is, even when the keys sort after it.
    if (mid != 0 && mid < last && order(mid) > 0)
        ++mid;
    return mid;
}

// The same, `headKeys(row)` giving the keys of a row's headword, valid until its next call.
template <typename HeadKeys>
std::ptrdiff_t lookupRowByKeys(std::ptrdiff_t count, std::u16string_view keys,
                               const HeadKeys &headKeys)
{
    return lookupRowByOrder(count, [&](std::ptrdiff_t row) {
        const std::u16string_view h = headKeys(row);
        return compareKeys(keys, h.substr(0, std::min(h.size(), keys.size())));
    });
}
