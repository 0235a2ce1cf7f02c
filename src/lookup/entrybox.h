#pragma once

#include "dict/dictionary.h"

#include <QString>

// The entry box: "Hasło" or "Vorto", and the entry's display text with the blank of its
// first " (" turned into a line break.
QString entryBoxTitle(Side side);
QString entryBoxText(const Dictionary &dictionary, Side side, qsizetype row);
