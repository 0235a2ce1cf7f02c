#include "benchdata.h"

#include "dict/collation.h"
#include "dict/loader.h"

#include <benchmark/benchmark.h>

static void BM_LoadAndVerify(benchmark::State &state)
{
    const QString dir = benchDictionaryDir(state.range(0));
    for (auto _ : state) {
        const LoadResult result = loadDictionaryFiles(dir);
        if (!result.ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result.dictionary.get());
    }
}
BENCHMARK(BM_LoadAndVerify)->Arg(500000)->Unit(benchmark::kMillisecond)->MinTime(2);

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
