#include "compiler/dictionarybuilder.h"
#include "compiler/dictionarysource.h"
#include "forms/esperantoforms.h"
#include "forms/morphautomaton.h"
#include "forms/polishforms.h"
#include "lookup/inflectedforms.h"
#include "lookup/polishmorphology.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// Inflected forms and their headwords: the automaton's reader on the installed Polish
// morphology and on damaged copies, the Esperanto endings, and the offers on the bundled
// dictionary against the tables of forms written for this test.
class TestInflectedForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void polishLemmas_data();
    void polishLemmas();
    void damagedAutomatonAnswersLess();
    void esperantoCandidates_data();
    void esperantoCandidates();
    void offersOnTheBundledDictionary_data();
    void offersOnTheBundledDictionary();
    void formTablesReachTheirHeadwords_data();
    void formTablesReachTheirHeadwords();

private:
    std::vector<FormOffer> offers(Side side, const QString &text) const
    {
        return headwordOffers(m_bundled, m_index[int(side)], side, text, m_polish.get());
    }

    std::unique_ptr<PolishMorphology> m_polish;
    Dictionary m_bundled;
    HeadwordIndex m_index[2];
};

void TestInflectedForms::initTestCase()
{
    QString error;
    m_polish = PolishMorphology::openInstalled(&error);
    QVERIFY2(m_polish, qPrintable(error));
    QFile source(QStringLiteral(TREMVIK_BUNDLED_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const SourceParseResult parsed = parseDictionarySource(source.readAll(), source.fileName());
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    m_bundled = buildDictionary(parsed.rows, u"bundled"_s);
    for (const Side side : {Side::pl, Side::eo})
        m_index[int(side)] = HeadwordIndex::of(m_bundled, side);
}

void TestInflectedForms::polishLemmas_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("lemmas"); // in the automaton's order
    QTest::newRow("noun") << u"psa"_s << QStringList{u"pies"_s};
    QTest::newRow("two letters of two bytes")
        << u"niedźwiedziowi"_s << QStringList{u"niedźwiedziowy"_s, u"niedźwiedź"_s};
    QTest::newRow("suppletive") << u"poszedł"_s << QStringList{u"pójść"_s};
    QTest::newRow("comparative") << u"lepszy"_s << QStringList{u"dobry"_s};
    QTest::newRow("homograph") << u"lat"_s << QStringList{u"lato"_s, u"rok"_s};
    QTest::newRow("unknown") << u"xyzzy"_s << QStringList{};
    QTest::newRow("separator inside") << u"ps+a"_s << QStringList{};
}

void TestInflectedForms::polishLemmas()
{
    QFETCH(QString, form);
    QFETCH(QStringList, lemmas);
    QStringList found;
    for (const PolishLemma &lemma : ::polishLemmas(m_polish->automaton(), form.toStdString()))
        found << QString::fromStdString(lemma.lemma);
    QCOMPARE(found, lemmas);
}

void TestInflectedForms::damagedAutomatonAnswersLess()
{
    QFile file(QStringLiteral(TREMVIK_MORPHOLOGY_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    std::string error;
    QVERIFY(!MorphAutomaton::fromBytes(whole.left(7).toStdString(), &error));
    QVERIFY(!MorphAutomaton::fromBytes(std::string("\\fsa\x05") + std::string(64, 'x'), &error));
    QCOMPARE(error, "an automaton of another layout");
    // A file cut short, or with its arcs overwritten, still opens and answers without
    // reading past its end; what it answers may be wrong, but it ends.
    const QList<QByteArray> damagedCopies = {
        whole.left(whole.size() / 3), QByteArray(whole.left(4000) + QByteArray(20000, '\xff')),
        QByteArray(whole.left(200) + QByteArray(whole.size() - 200, '\x01'))};
    for (const QByteArray &bytes : damagedCopies) {
        const std::string copy = bytes.toStdString();
        const std::optional<MorphAutomaton> damaged = MorphAutomaton::fromBytes(copy);
        if (!damaged)
            continue;
        for (const char *form : {"psa", "zamek", "żółw", "a"})
            ::polishLemmas(*damaged, form);
    }
}

void TestInflectedForms::esperantoCandidates_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("expected");
    QTest::newRow("accusative plural") << u"hundojn"_s << u"hundo"_s;
    QTest::newRow("adjective") << u"belajn"_s << u"bela"_s;
    QTest::newRow("plural noun") << u"gepatrojn"_s << u"gepatro"_s; // then gepatroj
    QTest::newRow("pronoun") << u"min"_s << u"mi"_s;
    QTest::newRow("direction") << u"kien"_s << u"kie"_s;
    QTest::newRow("past") << u"iris"_s << u"iri"_s;
    QTest::newRow("volitive") << u"venu"_s << u"veni"_s;
    QTest::newRow("participle noun") << u"lernantojn"_s << u"lernanto"_s;
    QTest::newRow("participle adjective") << u"skribitan"_s << u"skribi"_s;
    QTest::newRow("capital") << u"Hundojn"_s << u"Hundo"_s;
}

void TestInflectedForms::esperantoCandidates()
{
    QFETCH(QString, form);
    QFETCH(QString, expected);
    const std::vector<std::u16string> found = esperantoLemmaCandidates(form.toStdU16String());
    QVERIFY(!found.empty());
    QCOMPARE(QString::fromStdU16String(found.front()), expected);
    // The word itself is a candidate too, after what it is a form of.
    QVERIFY(std::find(found.begin() + 1, found.end(), form.toStdU16String()) != found.end());
}

void TestInflectedForms::offersOnTheBundledDictionary_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("headwords");
    QTest::newRow("psa") << Side::pl << u"psa"_s << QStringList{u"pies"_s};
    QTest::newRow("capital") << Side::pl << u"Psa"_s << QStringList{u"pies"_s};
    QTest::newRow("usual first") << Side::pl << u"lat"_s << QStringList{u"rok"_s, u"lato"_s};
    QTest::newRow("more readings first")
        << Side::pl << u"mnie"_s << QStringList{u"ja"_s, u"miąć"_s};
    QTest::newRow("reflexive verb") << Side::pl << u"bał"_s << QStringList{u"bać się"_s};
    QTest::newRow("hundojn") << Side::eo << u"hundojn"_s << QStringList{u"hundo"_s};
    QTest::newRow("x-system") << Side::eo << u"cxu"_s << QStringList{u"ĉu"_s};
    QTest::newRow("nothing") << Side::pl << u"xyzzy"_s << QStringList{};
    QTest::newRow("empty") << Side::eo << QString() << QStringList{};
}

void TestInflectedForms::offersOnTheBundledDictionary()
{
    QFETCH(Side, side);
    QFETCH(QString, text);
    QFETCH(QStringList, headwords);
    QStringList found;
    for (const FormOffer &offer : offers(side, text)) {
        QCOMPARE(QStringView(m_bundled.headword(side, offer.row)), offer.headword);
        found << offer.headword;
    }
    QCOMPARE(found.mid(0, headwords.size()), headwords);
    if (headwords.isEmpty())
        QVERIFY(found.isEmpty());
}

void TestInflectedForms::formTablesReachTheirHeadwords_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("table");
    QTest::newRow("pl") << Side::pl << u"polish.tsv"_s;
    QTest::newRow("eo") << Side::eo << u"esperanto.tsv"_s;
}

void TestInflectedForms::formTablesReachTheirHeadwords()
{
    QFETCH(Side, side);
    QFETCH(QString, table);
    QFile file(QStringLiteral(TREMVIK_FORMS_DIR) + u'/' + table);
    QVERIFY(file.open(QIODevice::ReadOnly));
    int counted = 0, among = 0, first = 0;
    QStringList missed;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        QVERIFY2(fields.size() >= 2, qPrintable(line));
        // The lemma, and other readings the table accepts.
        QStringList lemmas{fields[1]};
        if (fields.size() > 2)
            lemmas += fields[2].split(u',', Qt::SkipEmptyParts);
        // The headwords as the lookup compares them: `słońce` is the row of `Słońce`.
        std::vector<qsizetype> headwords;
        for (const QString &lemma : lemmas) {
            if (const qsizetype row = exactHeadwordRow(m_bundled, side, lemma); row >= 0)
                headwords.push_back(row);
        }
        if (headwords.empty())
            continue; // only forms whose lemma the dictionary has count
        ++counted;
        const std::vector<FormOffer> offers = this->offers(side, fields[0]);
        const auto offered = [&](const FormOffer &o) {
            return std::find(headwords.begin(), headwords.end(), o.row) != headwords.end();
        };
        if (std::any_of(offers.begin(), offers.end(), offered))
            ++among;
        if (!offers.empty() && offered(offers.front()))
            ++first;
        else
            missed << fields[0];
    }
    qInfo("%s: %d forms whose lemma is a headword; lemma offered for %d, first for %d; "
          "not first: %s",
          qPrintable(table), counted, among, first, qPrintable(missed.join(u' ')));
    QVERIFY(counted >= 200);
    QVERIFY2(among >= 0.99 * counted, qPrintable(QString::number(among)));
    QVERIFY2(first >= 0.95 * counted, qPrintable(QString::number(first)));
}

QTEST_GUILESS_MAIN(TestInflectedForms)
#include "tst_inflectedforms.moc"
