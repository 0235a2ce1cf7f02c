#include "benchdata.h"

#include "dict/loader.h"
#include "lookup/qtheadwordlookup.h"

#include <benchmark/benchmark.h>

// One type-ahead lookup per keystroke: the prefixes of a real headword, typed one by one.
static void BM_HeadwordLookup(benchmark::State &state)
{
    const QString dir = datasetOrSkip(state, 0);
    if (dir.isEmpty())
        return;
    const LoadResult loaded = loadDictionaryFiles(dir);
    const Dictionary &d = *loaded.dictionary;
    const QString word = d.headword(Side::pl, d.entryCount(Side::pl) * 2 / 3).toString();
    std::vector<QString> prefixes;
    for (qsizetype n = 0; n <= word.size(); ++n)
        prefixes.push_back(word.left(n));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookupHeadwordRow(d, Side::pl, prefixes[i]));
        i = (i + 1) % prefixes.size();
    }
}
BENCHMARK(BM_HeadwordLookup)->ArgName("dataset")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The worst case: an empty field walks back from the middle to row 0 one entry at a time.
static void BM_HeadwordLookupEmptyText(benchmark::State &state)
{
    const LoadResult loaded = loadDictionaryFiles(benchDictionaryDir(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(lookupHeadwordRow(*loaded.dictionary, Side::pl, QString()));
}
BENCHMARK(BM_HeadwordLookupEmptyText)->Arg(500000)->Unit(benchmark::kMillisecond);
