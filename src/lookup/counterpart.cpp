#include "counterpart.h"

qsizetype counterpartRow(const Dictionary &dictionary, Side side, qsizetype row)
{
    const qint32 trans = dictionary.entries(side)[std::size_t(row)].trans;
    const EntrySpan other = dictionary.entries(otherSide(side));
    for (std::size_t j = 0; j < other.size(); ++j) {
        if (other[j].head == trans)
            return qsizetype(j);
    }
    return -1;
}
