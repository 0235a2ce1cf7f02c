#pragma once

#include "dict/dictionary.h"

// The counterpart of entry `row` of `side` on the other side: the lowest entry there whose
// headword is the same line as this entry's translation. -1 when there is none.
template <typename Entries>
qsizetype counterpartRow(const Entries &dictionary, Side side, qsizetype row)
{
    const qint32 trans = dictionary.entry(side, row).trans;
    const auto other = dictionary.entries(otherSide(side));
    for (std::size_t j = 0; j < other.size(); ++j) {
        if (other[j].head == trans)
            return qsizetype(j);
    }
    return -1;
}
