/*
 * Finds or makes the dictionary folders that the benchmarks load, under bench-data in the current
 * directory. datasetOrSkip() turns a benchmark argument into an index, benchDataset() turns that
 * into a folder, and an empty path means there is nothing to run on.
 */
#include "benchdata.h"

#include "compiler/dictionarybuilder.h"
#include "compiler/generator.h"
#include "dict/loader.h"

#include <QDir>

#include <benchmark/benchmark.h>

QString benchDictionaryDir(qsizetype entries)
{
    const QString dir =
        QDir::current().absoluteFilePath(QStringLiteral("bench-data/generated-%1").arg(entries));
    const LoadResult existing = loadDictionaryFiles(dir);
    // Reuse depends on a successful load and the Polish entry count alone, so delete the folder
    // after changing the generator.
    if (existing.ok() && existing.dictionary->entryCount(Side::pl) == entries)
        return dir;
    const Status written = writeDictionaryFolder(
        buildDictionary(generateSourceRows(entries, 1), QStringLiteral("bench")), dir);
    if (!written)
        qFatal("cannot write the benchmark dictionary: %s", qPrintable(written.error()));
    return dir;
}

QString benchDataset(int index)
{
    if (index == 0)
        return benchDictionaryDir(500000);
    const QString real = QDir::current().absoluteFilePath(QStringLiteral("bench-data/freedict"));
    return loadDictionaryFiles(real).ok() ? real : QString();
}

QString datasetOrSkip(benchmark::State &state, int arg)
{
    const QString dir = benchDataset(int(state.range(arg)));
    // SkipWithError() does not leave the calling function, so the caller must itself return on an
    // empty path.
    if (dir.isEmpty())
        state.SkipWithError("no machine-made dictionary: run scripts/import-dictionary.sh");
    return dir;
}
