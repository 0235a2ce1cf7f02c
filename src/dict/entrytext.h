#pragma once

#include "dictionary.h"

#include <QString>

// The display text of an entry: headword, " : ", translation and, when the entry has a
// comment, " (", the comment and ")". The lines are used exactly as stored.
QString entryText(const Dictionary &dictionary, Side side, qsizetype row);
// The same into `out`, reusing its buffer.
void entryTextInto(const Dictionary &dictionary, Side side, qsizetype row, QString &out);
