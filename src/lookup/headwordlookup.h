#pragma once

#include "dict/dictionary.h"

#include <QString>

// The headword of entry `row` converted to collation keys, into `keys` (reusing its buffer).
void entryHeadKeys(const Dictionary &dictionary, Side side, qsizetype row, QString &keys);

// The row the type-ahead lookup selects for `text`: the first entry whose headword keys
// begin with the keys of `text`; when none does, the entry at which the text would sort
// (see the note on the last probe in the implementation). -1 for an empty table.
qsizetype lookupHeadwordRow(const Dictionary &dictionary, Side side, QStringView text);
