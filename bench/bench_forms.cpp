#include "compiler/dictionarybuilder.h"
#include "compiler/dictionarysource.h"
#include "lookup/inflectedforms.h"
#include "lookup/polishmorphology.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

Dictionary bundledDictionary()
{
    QFile source(QStringLiteral(TREMVIK_BUNDLED_SOURCE));
    source.open(QIODevice::ReadOnly);
    return buildDictionary(parseDictionarySource(source.readAll(), source.fileName()).rows,
                           QStringLiteral("bundled"));
}

// The forms of the test table of one language.
QStringList tableForms(const QString &name)
{
    QStringList forms;
    QFile file(QStringLiteral(TREMVIK_FORMS_DIR) + u'/' + name);
    file.open(QIODevice::ReadOnly);
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            forms << line.section(u'\t', 0, 0);
    }
    return forms;
}

} // namespace

// The offers for one typed word on the bundled dictionary, over the forms of the test
// table in turn: what each keystroke in a headword field adds to the lookup.
static void BM_FormOffers(benchmark::State &state)
{
    const Side side = state.range(0) == 0 ? Side::pl : Side::eo;
    const Dictionary dictionary = bundledDictionary();
    const std::unique_ptr<PolishMorphology> polish = PolishMorphology::openInstalled();
    const QStringList forms = tableForms(side == Side::pl ? QStringLiteral("polish.tsv")
                                                          : QStringLiteral("esperanto.tsv"));
    const HeadwordIndex index = HeadwordIndex::of(dictionary, side);
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(headwordOffers(dictionary, index, side, forms[i], polish.get()));
        i = (i + 1) % forms.size();
    }
}
BENCHMARK(BM_FormOffers)->ArgName("pl0_eo1")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// What the window pays when the first Polish hint is needed: mapping the automaton and
// reading the ranks of frequent lemmas.
static void BM_OpenPolishMorphology(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PolishMorphology::openInstalled());
}
BENCHMARK(BM_OpenPolishMorphology)->Unit(benchmark::kMillisecond);
