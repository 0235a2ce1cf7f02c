#include "lookup/inflectiontables.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The inflection tables: Polish ones from the index built of the bundled dictionary and the
// morphology, Esperanto ones by the endings, and the index file's reader on damaged bytes.
class TestInflectionTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void polishCells_data();
    void polishCells();
    void polishTablesAreLaidOutAsAGrammarShowsThem();
    void noTableForAPhraseOrAnUnknownWord();
    void esperantoCells_data();
    void esperantoCells();
    void esperantoWordsWithoutATable();
    void indexRoundTripsAndRefusesDamage();

private:
    InflectionTable polish(const QString &headword) const
    {
        return qtInflectionTableOf(Side::pl, headword, m_tables.get());
    }
    std::unique_ptr<PolishFormTables> m_tables;
};

namespace {

// The forms a table holds under `tag`, joined by " / ".
QString formsOf(const InflectionTable &table, const QString &tag)
{
    QStringList forms;
    for (const auto &[t, form] : taggedForms(table)) {
        if (QString::fromStdString(t) == tag)
            forms << QString::fromStdString(form);
    }
    return forms.join(u" / ");
}

QStringList readingTitles(const InflectionTable &table)
{
    QStringList titles;
    for (const InflectionReading &r : table.readings)
        titles << QString::fromStdString(r.title);
    return titles;
}

QStringList sectionTitles(const InflectionReading &reading)
{
    QStringList titles;
    for (const InflectionSection &s : reading.sections)
        titles << QString::fromStdString(s.title);
    return titles;
}

} // namespace

void TestInflectionTables::initTestCase()
{
    QString error;
    m_tables = openPolishFormTables(QStringLiteral(TREMVIK_FORM_TABLES_FILE), &error);
    QVERIFY2(m_tables, qPrintable(error));
}

void TestInflectionTables::polishCells_data()
{
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("forms");
    // A regular noun, with its personal reading beside the animal.
    QTest::newRow("pies inst") << u"pies"_s << u"subst:sg:inst:m2"_s << u"psem"_s;
    QTest::newRow("pies pl") << u"pies"_s << u"subst:pl:nom:m2"_s << u"psy"_s;
    QTest::newRow("pies m1") << u"pies"_s << u"subst:pl:nom:m1"_s << u"psowie"_s;
    // A suppletive plural; a vocative of two forms.
    QTest::newRow("ludzie") << u"człowiek"_s << u"subst:pl:nom:m1"_s << u"ludzie"_s;
    QTest::newRow("ludźmi") << u"człowiek"_s << u"subst:pl:inst:m1"_s << u"ludźmi"_s;
    QTest::newRow("człowiecze") << u"człowiek"_s << u"subst:sg:voc:m1"_s
                                << u"człowiecze / człowieku"_s;
    QTest::newRow("drzwi gen") << u"drzwi"_s << u"subst:pl:gen:p2"_s << u"drzwi"_s;
    QTest::newRow("drzwi inst") << u"drzwi"_s << u"subst:pl:inst:p2"_s << u"drzwiami"_s;
    // An imperfective verb of irregular stems; the imperative without its -że variant.
    QTest::newRow("idę") << u"iść"_s << u"verb:fin:sg:pri"_s << u"idę"_s;
    QTest::newRow("szedłem") << u"iść"_s << u"verb:praet:sg:m1.m2.m3:pri"_s << u"szedłem"_s;
    QTest::newRow("szłyśmy") << u"iść"_s << u"verb:praet:pl:m2.m3.f.n:pri"_s << u"szłyśmy"_s;
    QTest::newRow("szedłbym") << u"iść"_s << u"verb:pot:sg:m1.m2.m3:pri"_s << u"szedłbym"_s;
    QTest::newRow("idź") << u"iść"_s << u"verb:impt:sg:sec"_s << u"idź"_s;
    QTest::newRow("idąc") << u"iść"_s << u"pcon"_s << u"idąc"_s;
    QTest::newRow("idący") << u"iść"_s << u"pact:sg:nom:m1"_s << u"idący"_s;
    QTest::newRow("iść partner") << u"iść"_s << u"aspect-partner"_s << u"pójść"_s;
    // A perfective one: no present, a past adverbial participle.
    QTest::newRow("pójdę") << u"pójść"_s << u"verb:fin:sg:pri"_s << u"pójdę"_s;
    QTest::newRow("poszedłszy") << u"pójść"_s << u"pant"_s << u"poszedłszy"_s;
    QTest::newRow("pójście") << u"pójść"_s << u"ger:sg:nom"_s << u"pójście"_s;
    QTest::newRow("pójść pcon") << u"pójść"_s << u"pcon"_s << QString();
    QTest::newRow("pójść aspect") << u"pójść"_s << u"aspect"_s << u"dokonany"_s;
    // A suppletive comparative and superlative, the accusative by gender.
    QTest::newRow("lepszy") << u"dobry"_s << u"adj:sg:nom:m1.m2:com"_s << u"lepszy"_s;
    QTest::newRow("najlepsi") << u"dobry"_s << u"adj:pl:nom:m1:sup"_s << u"najlepsi"_s;
    QTest::newRow("dobrzy") << u"dobry"_s << u"adj:pl:nom:m1:pos"_s << u"dobrzy"_s;
    QTest::newRow("dobrego") << u"dobry"_s << u"adj:sg:acc:m1.m2:pos"_s << u"dobrego"_s;
    QTest::newRow("dobry acc m3") << u"dobry"_s << u"adj:sg:acc:m3:pos"_s << u"dobry"_s;
    QTest::newRow("dobre") << u"dobry"_s << u"adj:pl:nom:m2.m3.f.n:pos"_s << u"dobre"_s;
    // A personal pronoun, of every gender at once.
    QTest::newRow("mnie") << u"ja"_s << u"ppron12:sg:gen:m1.m2.m3.f.n1.n2"_s << u"mię / mnie"_s;
    QTest::newRow("mną") << u"ja"_s << u"ppron12:sg:inst:m1.m2.m3.f.n1.n2"_s << u"mną"_s;
    // A homograph: the noun piła, and the past of pić.
    QTest::newRow("piłę") << u"piła"_s << u"subst:sg:acc:f"_s << u"piłę"_s;
    QTest::newRow("piła of pić") << u"piła"_s << u"of:verb:praet:sg:f:ter:imperf:refl.nonrefl"_s
                                 << u"pić"_s;
}

void TestInflectionTables::polishCells()
{
    QFETCH(QString, headword);
    QFETCH(QString, tag);
    QFETCH(QString, forms);
    QCOMPARE(formsOf(polish(headword), tag), forms);
}

void TestInflectionTables::polishTablesAreLaidOutAsAGrammarShowsThem()
{
    const InflectionTable pies = polish(u"pies"_s);
    QCOMPARE(readingTitles(pies), (QStringList{u"rzeczownik, rodzaj męskozwierzęcy"_s,
                                               u"rzeczownik, rodzaj męskoosobowy"_s}));
    const InflectionSection &cases = pies.readings[0].sections[0];
    QCOMPARE(cases.rows.size(), 7u);
    QCOMPARE(cases.label(0, 0), "M. lp.");
    QCOMPARE(cases.label(6, 1), "W. lm.");

    // A plural-only noun has no singular column at all.
    const InflectionTable drzwi = polish(u"drzwi"_s);
    QCOMPARE(readingTitles(drzwi), QStringList{u"rzeczownik, tylko w liczbie mnogiej"_s});
    QCOMPARE(drzwi.readings[0].sections[0].columns, std::vector<std::string>{"lm."});

    const InflectionTable isc = polish(u"iść"_s);
    QCOMPARE(readingTitles(isc).first(), u"czasownik niedokonany"_s);
    QCOMPARE(sectionTitles(isc.readings[0]),
             (QStringList{u"Bezokolicznik i aspekt"_s, u"Czas teraźniejszy"_s,
                          u"Czas przyszły złożony"_s, u"Czas przeszły"_s, u"Tryb przypuszczający"_s,
                          u"Tryb rozkazujący"_s, u"Imiesłowy i rzeczownik odsłowny"_s}));
    // The compound future: a form of być and the infinitive.
    const InflectionSection &compound = isc.readings[0].sections[2];
    QCOMPARE(compound.label(0, 0), "1 os. lp.");
    QCOMPARE(compound.cells[0][0].forms, std::vector<std::string>{"będę iść"});
    QCOMPARE(compound.cells[2][1].forms, std::vector<std::string>{"będą iść"});
    const InflectionTable pojsc = polish(u"pójść"_s);
    QCOMPARE(readingTitles(pojsc).first(), u"czasownik dokonany"_s);
    QVERIFY(sectionTitles(pojsc.readings[0]).contains(u"Czas przyszły prosty"_s));
    QVERIFY(!sectionTitles(pojsc.readings[0]).contains(u"Czas teraźniejszy"_s));
    QVERIFY(!sectionTitles(pojsc.readings[0]).contains(u"Czas przyszły złożony"_s));
    // być has a future of its own, and no compound one.
    const InflectionTable byc = polish(u"być"_s);
    QVERIFY(sectionTitles(byc.readings[0]).contains(u"Czas przyszły"_s));
    QVERIFY(!sectionTitles(byc.readings[0]).contains(u"Czas przyszły złożony"_s));

    // The adjective first, by its degrees; the substantivised dobry after it.
    const InflectionTable dobry = polish(u"dobry"_s);
    QCOMPARE(readingTitles(dobry).first(), u"przymiotnik"_s);
    QCOMPARE(sectionTitles(dobry.readings[0]),
             (QStringList{u"Stopień równy"_s, u"Stopień wyższy"_s, u"Stopień najwyższy"_s}));
    const std::vector<std::string> genders{"lp. mos./mzw.", "lp. mrz.", "lp. ż.",
                                           "lp. n.",        "lm. mos.", "lm. nmos."};
    QCOMPARE(dobry.readings[0].sections[0].columns, genders);

    QCOMPARE(readingTitles(polish(u"piła"_s)),
             (QStringList{u"rzeczownik, rodzaj żeński"_s, u"forma innego wyrazu"_s}));
}

void TestInflectionTables::noTableForAPhraseOrAnUnknownWord()
{
    for (const QString &word : {u"w ogóle"_s, u"kłódkowiec"_s, QString()})
        QVERIFY2(polish(word).readings.empty(), qPrintable(word));
    // Without the index the Polish side has no table; the Esperanto side needs none.
    QVERIFY(qtInflectionTableOf(Side::pl, u"pies"_s, nullptr).readings.empty());
    QVERIFY(!qtInflectionTableOf(Side::eo, u"hundo"_s, nullptr).readings.empty());
    QVERIFY(qtNoInflectionTableMessage(Side::pl, u"w ogóle"_s).contains(u"„w ogóle”"_s));
    QVERIFY(qtNoInflectionTableMessage(Side::eo, u"razi sin"_s).startsWith(u"Ne estas tabelo"_s));
}

void TestInflectionTables::esperantoCells_data()
{
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("forms");
    QTest::newRow("hundo") << u"hundo"_s << u"noun:sg:nom"_s << u"hundo"_s;
    QTest::newRow("hundojn") << u"hundo"_s << u"noun:pl:acc"_s << u"hundojn"_s;
    QTest::newRow("belan") << u"bela"_s << u"adj:sg:acc"_s << u"belan"_s;
    QTest::newRow("belaj") << u"bela"_s << u"adj:pl:nom"_s << u"belaj"_s;
    QTest::newRow("iras") << u"iri"_s << u"verb:pres"_s << u"iras"_s;
    QTest::newRow("iris") << u"iri"_s << u"verb:past"_s << u"iris"_s;
    QTest::newRow("iros") << u"iri"_s << u"verb:fut"_s << u"iros"_s;
    QTest::newRow("irus") << u"iri"_s << u"verb:cond"_s << u"irus"_s;
    QTest::newRow("iru") << u"iri"_s << u"verb:vol"_s << u"iru"_s;
    QTest::newRow("iranta") << u"iri"_s << u"part:act:pres"_s << u"iranta"_s;
    QTest::newRow("irinta") << u"iri"_s << u"part:act:past"_s << u"irinta"_s;
    QTest::newRow("ironta") << u"iri"_s << u"part:act:fut"_s << u"ironta"_s;
    QTest::newRow("manĝata") << u"manĝi"_s << u"part:pas:pres"_s << u"manĝata"_s;
    QTest::newRow("manĝita") << u"manĝi"_s << u"part:pas:past"_s << u"manĝita"_s;
    QTest::newRow("manĝota") << u"manĝi"_s << u"part:pas:fut"_s << u"manĝota"_s;
    QTest::newRow("hejmen") << u"hejme"_s << u"adv:dir"_s << u"hejmen"_s;
    QTest::newRow("min") << u"mi"_s << u"pron:sg:acc"_s << u"min"_s;
    QTest::newRow("miajn") << u"mi"_s << u"poss:pl:acc"_s << u"miajn"_s;
    QTest::newRow("kiujn") << u"kiu"_s << u"pron:pl:acc"_s << u"kiujn"_s;
    QTest::newRow("tion") << u"tio"_s << u"pron:sg:acc"_s << u"tion"_s;
    QTest::newRow("tioj") << u"tio"_s << u"pron:pl:nom"_s << QString();
}

void TestInflectionTables::esperantoCells()
{
    QFETCH(QString, headword);
    QFETCH(QString, tag);
    QFETCH(QString, forms);
    QCOMPARE(formsOf(qtInflectionTableOf(Side::eo, headword, nullptr), tag), forms);
}

void TestInflectionTables::esperantoWordsWithoutATable()
{
    for (const QString &word :
         {u"razi sin"_s, u"de"_s, u"pri"_s, u"tre"_s, u"ankaŭ"_s, u"kaj"_s, u"la"_s, QString()})
        QVERIFY2(esperantoInflectionTable(word.toStdString()).readings.empty(), qPrintable(word));
    const InflectionTable hundo = esperantoInflectionTable("hundo");
    QCOMPARE(hundo.readings[0].title, "substantivo");
    QCOMPARE(hundo.readings[0].sections[0].label(1, 1), "akuzativo multenombro");
}

void TestInflectionTables::indexRoundTripsAndRefusesDamage()
{
    std::map<std::string, PolishWordForms, std::less<>> words;
    words["kot"] = {
        {{"kot", "subst:sg:nom:m2"}, {"kota", "subst:sg:gen:m2"}, {"kota", "subst:sg:acc:m2"}},
        {},
        {}};
    words["piła"] = {{{"piła", "subst:sg:nom:f"}}, {{"pić", "verb:praet:sg:f:ter:imperf"}}, {}};
    words["robić"] = {{{"robić", "verb:inf:imperf"}}, {}, {"zrobić"}};
    const Outcome<std::string> made = polishFormIndexBytes(words);
    QVERIFY2(made, made.error().c_str());
    const std::string &bytes = made.value();
    const std::optional<std::uint32_t> head = PolishFormIndex::headSize(bytes);
    QVERIFY(head);
    const Outcome<PolishFormIndex> index =
        PolishFormIndex::fromHead(std::string_view(bytes).substr(0, *head), bytes.size());
    QVERIFY2(index, index.error().c_str());
    for (const auto &[word, forms] : words) {
        const std::optional<PolishFormIndex::Record> record = index->find(word);
        QVERIFY(record);
        const std::string_view recordBytes =
            std::string_view(bytes).substr(record->offset, record->size);
        QCOMPARE(index->decode(recordBytes), std::optional<PolishWordForms>(forms));
        // A record cut short, or with a byte too many, is not believed.
        QVERIFY(!index->decode(recordBytes.substr(0, recordBytes.size() - 1)));
        QVERIFY(!index->decode(std::string(recordBytes) + 'x'));
    }
    QVERIFY(!index->find("pies"));
    QVERIFY(!index->find("kot "));

    // A head cut short, a file shorter than its records, another version.
    QVERIFY(!PolishFormIndex::fromHead(std::string_view(bytes).substr(0, *head - 1), bytes.size()));
    QVERIFY(!PolishFormIndex::fromHead(std::string_view(bytes).substr(0, *head), bytes.size() - 1));
    std::string otherVersion = bytes;
    otherVersion[4] = 2;
    QVERIFY(!PolishFormIndex::headSize(otherVersion));
    QVERIFY(!PolishFormIndex::headSize("TVPF"));
}

QTEST_GUILESS_MAIN(TestInflectionTables)
#include "tst_inflectiontables.moc"
