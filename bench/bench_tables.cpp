#include "app/inflectionwindow.h"
#include "lookup/inflectiontables.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// The one-word Polish headwords of the bundled dictionary, each once, in its order.
QStringList polishHeadwords()
{
    QStringList words;
    QFile source(QStringLiteral(TREMVIK_BUNDLED_SOURCE));
    source.open(QIODevice::ReadOnly);
    for (const QByteArray &line : source.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString word = QString::fromUtf8(line.left(line.indexOf('\t')));
        if (!word.contains(u' ') && (words.isEmpty() || words.last() != word))
            words << word;
    }
    words.removeDuplicates();
    return words;
}

// The resident memory of the process in kB.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

} // namespace

// Opening the index as the first F6 does: its head (tags and headwords) read.
static void BM_OpenPolishFormTables(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<PolishFormTables> tables = openInstalledPolishFormTables();
        if (!tables) {
            state.SkipWithError("no pl-forms.bin");
            return;
        }
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_OpenPolishFormTables)->Unit(benchmark::kMillisecond);

// One headword's table: its record read from the file, decoded and laid out, every
// one-word Polish headword of the bundled dictionary in turn.
static void BM_PolishTableOfHeadword(benchmark::State &state)
{
    const std::unique_ptr<PolishFormTables> tables = openInstalledPolishFormTables();
    if (!tables) {
        state.SkipWithError("no pl-forms.bin");
        return;
    }
    const QStringList words = polishHeadwords();
    qsizetype next = 0;
    std::size_t forms = 0;
    for (auto _ : state) {
        const InflectionTable table = qtInflectionTableOf(Side::pl, words[next], tables.get());
        forms += taggedForms(table).size();
        next = (next + 1) % words.size();
    }
    state.counters["headwords"] = double(words.size());
    state.counters["forms_per_table"] = double(forms) / double(state.iterations());
}
BENCHMARK(BM_PolishTableOfHeadword)->Unit(benchmark::kMicrosecond);

// The largest kind of table, a verb's, as the window shows it: looked up, laid out and
// written into the window.
static void BM_ShowVerbTable(benchmark::State &state)
{
    const std::unique_ptr<PolishFormTables> tables = openInstalledPolishFormTables();
    if (!tables) {
        state.SkipWithError("no pl-forms.bin");
        return;
    }
    InflectionWindow window(Side::pl);
    const QString word = QStringLiteral("iść");
    for (auto _ : state)
        window.showTable(word, qtInflectionTableOf(Side::pl, word, tables.get()), QString());
}
BENCHMARK(BM_ShowVerbTable)->Unit(benchmark::kMillisecond);

// What showing tables costs in memory: the resident size before the index is opened and
// after tables of a noun, a verb and an adjective have been shown in the window.
static void BM_MemoryOfShownTables(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = residentKb();
        {
            const std::unique_ptr<PolishFormTables> tables = openInstalledPolishFormTables();
            InflectionWindow window(Side::pl);
            for (const QString &word :
                 {QStringLiteral("pies"), QStringLiteral("iść"), QStringLiteral("dobry")})
                window.showTable(word, qtInflectionTableOf(Side::pl, word, tables.get()), {});
            state.counters["rss_growth_kB"] = double(residentKb() - before);
            window.hide();
        }
    }
}
BENCHMARK(BM_MemoryOfShownTables)->Iterations(1)->Unit(benchmark::kMillisecond);

// An Esperanto table, by the endings.
static void BM_EsperantoTable(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(esperantoInflectionTable("manĝi"));
}
BENCHMARK(BM_EsperantoTable)->Unit(benchmark::kMicrosecond);
