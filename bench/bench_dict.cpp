#include "benchdata.h"

#include "dict/collation.h"
#include "compiler/dictionarybuilder.h"
#include "compiler/generator.h"
#include "dict/loader.h"

#include <benchmark/benchmark.h>

// range(0): the dataset (0 generated, 1 FreeDict).
static void BM_LoadAndVerify(benchmark::State &state)
{
    const QString dir = datasetOrSkip(state, 0);
    if (dir.isEmpty())
        return;
    for (auto _ : state) {
        const LoadResult result = loadDictionaryFiles(dir);
        if (!result.ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result.dictionary.get());
    }
}
BENCHMARK(BM_LoadAndVerify)->ArgName("dataset")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Compiling a source of 500,000 rows into the seven files (in memory).
static void BM_CompileDictionary(benchmark::State &state)
{
    const std::vector<SourceRow> rows = generateSourceRows(500000, 1);
    for (auto _ : state) {
        const Dictionary d = buildDictionary(rows, QStringLiteral("bench"));
        benchmark::DoNotOptimize(serializeDictionary(d).size());
    }
}
BENCHMARK(BM_CompileDictionary)->Unit(benchmark::kMillisecond);

static void BM_CollationKeys(benchmark::State &state)
{
    const QString text = QStringLiteral("Zażółć gęślą jaźń; ĉu ŝi ĝuas ĥoron kaj ĵaŭdon?");
    QString keys;
    for (auto _ : state) {
        toCollationKeys(text, keys);
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CollationKeys);
