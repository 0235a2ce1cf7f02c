#include "benchdata.h"

#include "compiler/dictionarybuilder.h"
#include "compiler/generator.h"
#include "dict/loader.h"
#include "dict/qtcollation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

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

// A valid source of about 200 MB, written once into bench-data/ a piece at a time (so that
// making it does not raise this process's peak memory), from generated rows of many seeds.
static QString largeSource()
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("bench-data/200mb.tsv"));
    constexpr qint64 Bytes = 200'000'000;
    if (QFileInfo(path).size() >= Bytes)
        return path;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    for (quint32 seed = 1; file.size() < Bytes; ++seed) {
        QByteArray piece;
        for (const SourceRow &row : generateSourceRows(100000, seed)) {
            piece += row.polish.toUtf8() + '\t' + row.esperanto.toUtf8() + '\t' +
                     row.plComment.toUtf8() + '\t' + row.eoComment.toUtf8() + '\n';
        }
        file.write(piece);
    }
    return path;
}

// `tremvik-cli build` of a 200 MB source as the command does it: read as it streams, compiled,
// written and verified; the peak memory of the process so far is shown as peak_MB.
static void BM_BuildLargeSource(benchmark::State &state)
{
    const QString source = largeSource();
    for (auto _ : state) {
        QTemporaryDir out;
        DictionaryBuilder builder;
        builder.reserveForSource(QFileInfo(source).size());
        const SourceReadResult read =
            readDictionarySource(source, [&](SourceRow &&row) { builder.add(row); });
        if (!read.ok())
            state.SkipWithError(qPrintable(read.error));
        const Status written = writeDictionaryFolder(
            [&](const PutDataFile &put) {
                return builder.makeFiles(QStringLiteral("bench"), {}, put);
            },
            out.filePath(QStringLiteral("nv")));
        if (!written)
            state.SkipWithError(qPrintable(written.error()));
        state.counters["rows"] = double(read.rows);
    }
    state.counters["source_MB"] = double(QFileInfo(source).size()) / 1e6;
#if !defined(_WIN32)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
#endif
}
BENCHMARK(BM_BuildLargeSource)->Unit(benchmark::kSecond)->Iterations(1);

static void BM_CollationKeys(benchmark::State &state)
{
    const QString text = QStringLiteral("Zażółć gęślą jaźń; ĉu ŝi ĝuas ĥoron kaj ĵaŭdon?");
    QString keys;
    for (auto _ : state) {
        qtToCollationKeys(text, keys);
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CollationKeys);
