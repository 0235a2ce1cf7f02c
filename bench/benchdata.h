#pragma once

#include <QString>

// A generated dictionary of `entries` entries per side, written once into the build
// folder and reused by later runs.
QString benchDictionaryDir(qsizetype entries);

// The dictionaries the benchmarks run on, by index: 0 the generated 500,000-entry one,
// 1 the machine-made FreeDict one (scripts/import-freedict.sh makes it; empty when absent).
QString benchDataset(int index);

// Peak resident memory of this process in bytes, where the system reports it (0 elsewhere).
double peakResidentBytes();
