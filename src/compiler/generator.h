#pragma once

#include "dictionarysource.h"

#include <QtGlobal>

// Makes `entries` distinct source rows of Polish- and Esperanto-like words, the same
// for the same seed on every platform: every diacritic of both languages, several
// translations per headword, some multi-word phrases and comments in the real syntax.
// Each row becomes one entry per side, so the dictionary has `entries` entries a side.
std::vector<SourceRow> generateSourceRows(qsizetype entries, quint32 seed);
