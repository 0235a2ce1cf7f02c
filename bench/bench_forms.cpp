#include "compiler/dictionarybuilder.h"
#include "compiler/dictionarysource.h"
#include "lookup/inflectedforms.h"
#include "query/formsanswer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

// The first `limit` running words of Debian's fortunes of the language (fortunes-pl,
// fortunes-eo), as a reader meets them; the test table's forms where they are missing.
QStringList runningWords(Side side, qsizetype limit)
{
    const QString language = side == Side::pl ? QStringLiteral("pl") : QStringLiteral("eo");
    const QDir folder(u"/usr/share/games/fortunes/" + language);
    static const QRegularExpression word(QStringLiteral("[^\\W\\d_]+"));
    QStringList words;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        if (name.endsWith(u".dat") || name.endsWith(u".u8"))
            continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &m : word.globalMatch(text)) {
            words << m.captured();
            if (words.size() >= limit)
                return words;
        }
    }
    if (words.isEmpty())
        words = tableForms(side == Side::pl ? QStringLiteral("polish.tsv")
                                            : QStringLiteral("esperanto.tsv"));
    return words;
}

// A side's headwords as UTF-8 lines, as the command line reads them from the mapped files.
struct Utf8Headwords {
    std::vector<std::string> lines;
    std::ptrdiff_t entryCount(Side) const { return std::ptrdiff_t(lines.size()); }
    std::string_view headword(Side, std::ptrdiff_t row) const { return lines[std::size_t(row)]; }
};

Utf8Headwords utf8Headwords(const Dictionary &dictionary, Side side)
{
    Utf8Headwords headwords;
    for (qsizetype row = 0; row < dictionary.entryCount(side); ++row)
        headwords.lines.push_back(dictionary.headword(side, row).toUtf8().toStdString());
    return headwords;
}

} // namespace

// The same analysis as `tremvik-cli forms` runs it: on the headwords' UTF-8 lines, read in
// place, with the answer's lines; the mean per word of running text.
static void BM_FormsAnswerOfRunningText(benchmark::State &state)
{
    const Side side = state.range(0) == 0 ? Side::pl : Side::eo;
    const Utf8Headwords headwords = utf8Headwords(bundledDictionary(), side);
    const HeadwordIndex index(HeadwordTable::of(headwords, side));
    const std::unique_ptr<PolishMorphology> polish = openInstalledPolishMorphology();
    std::vector<std::u16string> words;
    for (const QString &word : runningWords(side, 5000))
        words.push_back(word.toStdU16String());
    std::size_t i = 0;
    std::string out;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(appendFormsAnswer(index, words[i], polish.get(), out));
        i = (i + 1) % words.size();
    }
}
BENCHMARK(BM_FormsAnswerOfRunningText)
    ->ArgName("pl0_eo1")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMicrosecond);

// The whole analysis of a word of running text, as the hint and F4 run it on each
// keystroke: the mean per word, and (counter median_us) the median of the words' times.
static void BM_AnalysisOfRunningText(benchmark::State &state)
{
    const Side side = state.range(0) == 0 ? Side::pl : Side::eo;
    const Dictionary dictionary = bundledDictionary();
    const std::unique_ptr<PolishMorphology> polish = openInstalledPolishMorphology();
    const HeadwordIndex index = headwordIndexOf(dictionary, side);
    const QStringList words = runningWords(side, 5000);
    std::vector<double> times;
    for (const QString &word : words) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; ++i)
            benchmark::DoNotOptimize(qtHeadwordOffers(dictionary, index, side, word, polish.get()));
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count() /
            10);
    }
    std::nth_element(times.begin(), times.begin() + qsizetype(times.size() / 2), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p90_us"] = [&] {
        std::nth_element(times.begin(), times.begin() + qsizetype(times.size() * 9 / 10),
                         times.end());
        return times[times.size() * 9 / 10];
    }();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qtHeadwordOffers(dictionary, index, side, words[i], polish.get()));
        i = (i + 1) % words.size();
    }
}
BENCHMARK(BM_AnalysisOfRunningText)
    ->ArgName("pl0_eo1")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMicrosecond);

// What the first analysis of a side pays once: the index of its headwords (of the window's
// loaded dictionary).
static void BM_HeadwordIndex(benchmark::State &state)
{
    const Side side = state.range(0) == 0 ? Side::pl : Side::eo;
    const Dictionary dictionary = bundledDictionary();
    for (auto _ : state)
        benchmark::DoNotOptimize(headwordIndexOf(dictionary, side));
}
BENCHMARK(BM_HeadwordIndex)->ArgName("pl0_eo1")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The offers for one typed word on the bundled dictionary, over the forms of the test
// table in turn: what each keystroke in a headword field adds to the lookup.
static void BM_FormOffers(benchmark::State &state)
{
    const Side side = state.range(0) == 0 ? Side::pl : Side::eo;
    const Dictionary dictionary = bundledDictionary();
    const std::unique_ptr<PolishMorphology> polish = openInstalledPolishMorphology();
    const QStringList forms = tableForms(side == Side::pl ? QStringLiteral("polish.tsv")
                                                          : QStringLiteral("esperanto.tsv"));
    const HeadwordIndex index = headwordIndexOf(dictionary, side);
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qtHeadwordOffers(dictionary, index, side, forms[i], polish.get()));
        i = (i + 1) % forms.size();
    }
}
BENCHMARK(BM_FormOffers)->ArgName("pl0_eo1")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// What the window pays when the first Polish hint is needed: mapping the automaton and
// reading the ranks of frequent lemmas.
static void BM_OpenPolishMorphology(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(openInstalledPolishMorphology());
}
BENCHMARK(BM_OpenPolishMorphology)->Unit(benchmark::kMillisecond);
