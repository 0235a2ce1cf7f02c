#include "notebooks/tfrmnotebook.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// Appending lines must cost the same per line however long the notebook already is:
// the strip's count is kept in constant time per change.
static void BM_NotebookAppendLines(benchmark::State &state)
{
    const QString line = QStringLiteral("żaba : rano (zool.)");
    for (auto _ : state) {
        TfrmNotebook notebook(Side::pl);
        notebook.show();
        for (int64_t i = 0; i < state.range(0); ++i)
            notebook.appendLine(line);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(notebook.lastLineCount());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NotebookAppendLines)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
