#pragma once

#include <QString>

// A generated dictionary of `entries` entries per side, written once into the build
// folder and reused by later runs.
QString benchDictionaryDir(qsizetype entries);

// Peak resident memory of this process in bytes, where the system reports it (0 elsewhere).
double peakResidentBytes();
