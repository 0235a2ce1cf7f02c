#pragma once

#include "dict/dictionary.h"

// The counterpart of entry `row` of `side` on the other side: the lowest entry there whose
// headword is the same line as this entry's translation. -1 when there is none.
qsizetype counterpartRow(const Dictionary &dictionary, Side side, qsizetype row);
