#include "benchdata.h"

#include "dict/loader.h"
#include "search/entrykeytexts.h"
#include "search/searchcommands.h"

#include <benchmark/benchmark.h>

namespace {

// Phrases that no entry qualifies for, so that the first-match search scans the whole table.
struct ModeCase {
    const char16_t *phrase;
    bool shift, ctrl, alt;
};
const ModeCase fullScans[] = {
    {u"qqqq", false, false, false},     // whole text
    {u"qqqq zzzz", true, false, false}, // every phrase
    {u"qqqq zzzz", false, true, false}, // any phrase
    {u": (", false, false, true},       // no phrase: every entry holds " : "
};

} // namespace

// range(0): the mode; range(2): the dataset; range(1): 1 with the key cache the window makes after
// a load, 0 entry by entry as a one-shot command line search runs.
static void BM_FirstSearchFullScan(benchmark::State &state)
{
    const QString dir = datasetOrSkip(state, 2);
    if (dir.isEmpty())
        return;
    const LoadResult loaded = loadDictionaryFiles(dir);
    std::shared_ptr<const SearchKeys> keys;
    if (state.range(1))
        keys = SearchKeys::build(loaded.dictionary);
    const ModeCase &mode = fullScans[state.range(0)];
    const PhraseQuery query =
        *buildPhraseQuery(QStringView(mode.phrase), mode.shift, mode.ctrl, mode.alt);
    for (auto _ : state) {
        if (findFirstMatch(query, *loaded.dictionary, Side::pl, keys.get()) != -1)
            state.SkipWithError("the phrase was found");
    }
    state.SetItemsProcessed(state.iterations() * loaded.dictionary->entryCount(Side::pl));
}
BENCHMARK(BM_FirstSearchFullScan)
    ->ArgNames({"mode", "cached", "dataset"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The key cache that the scans read, made once per side after a load.
static void BM_BuildEntryKeyTexts(benchmark::State &state)
{
    const LoadResult loaded = loadDictionaryFiles(benchDictionaryDir(500000));
    for (auto _ : state) {
        const EntryKeyTexts texts = buildEntryKeyTexts(*loaded.dictionary, Side::pl);
        benchmark::DoNotOptimize(texts.keys.data());
    }
}
BENCHMARK(BM_BuildEntryKeyTexts)->Unit(benchmark::kMillisecond);
