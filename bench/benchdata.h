#pragma once

#include <QString>

// A generated dictionary of `entries` entries per side, written once into the build
// folder and reused by later runs.
QString benchDictionaryDir(qsizetype entries);

// The dictionaries the benchmarks run on, by index: 0 the generated 500,000-entry one,
// 1 the machine-made one (scripts/import-dictionary.sh makes it; empty when absent).
QString benchDataset(int index);

namespace benchmark {
class State;
}
// The dataset of a benchmark's range(`arg`); when it is absent, marks the run skipped
// and returns an empty text.
QString datasetOrSkip(benchmark::State &state, int arg = 0);
