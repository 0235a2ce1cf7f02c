/*
 * Checks how an inflected or derived word is led back to dictionary headwords, from the lowest
 * step to the finished answer. The Polish automaton's lemmas and spellings, and the Esperanto
 * candidates and derivations, are tested directly; then the ordered offers that combine such steps
 * with a dictionary and its index. The set-up opens the morphology and builds two dictionaries,
 * the bundled one for coverage and a small fixed one for the choice of the first offer, and the
 * later tests share them. Two tests at the end build tiny dictionaries of their own and need no
 * morphology.
 */
#include "compiler/dictionarybuilder.h"
#include "compiler/dictionarysource.h"
#include "forms/esperantoderivation.h"
#include "forms/esperantoforms.h"
#include "forms/morphautomaton.h"
#include "forms/polishforms.h"
#include "lookup/inflectedforms.h"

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
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there, so the two names must change together.
    void polishLemmas_data();
    void polishLemmas();
    void damagedAutomatonAnswersLess();
    void esperantoCandidates_data();
    void esperantoCandidates();
    void offersOnTheBundledDictionary_data();
    void offersOnTheBundledDictionary();
    void formTablesReachTheirHeadwords_data();
    void formTablesReachTheirHeadwords();
    void meantHeadwordComesFirst_data();
    void meantHeadwordComesFirst();
    void esperantoDerivations_data();
    void esperantoDerivations();
    void spellingsWithDiacritics();
    void leadingByteOrderMarkStays();
    void headwordWrittenAsTypedComesFirst();

private:
    // Offers from the bundled dictionary. The index must be the one built from the same dictionary
    // and side, because an offer's row number is read back through m_bundled. The morphology is
    // passed for Esperanto as well.
    std::vector<FormOffer> offers(Side side, const QString &text) const
    {
        return qtHeadwordOffers(m_bundled, m_index[int(side)], side, text, m_polish.get());
    }

    // Owned here and lent out as a plain pointer or reference. Set once in initTestCase, which
    // fails if it is null, so the tests use it unchecked.
    std::unique_ptr<PolishMorphology> m_polish;
    Dictionary m_bundled;
    // Indexed by int(side), so the two sides must keep the values 0 and 1.
    HeadwordIndex m_index[2];
    // The headwords the table of meant readings needs, and those that would tempt a wrong
    // reading, so that the table shows the rules whatever the bundled dictionary grows to.
    Dictionary m_meant;
    HeadwordIndex m_meantIndex[2];
};

namespace {

// Pairs of Polish and Esperanto. Each row adds a headword on both sides, so a row meant for one
// language is also a candidate in the other: `ono : oni` supplies the Esperanto `oni` that tempts
// in `eksonis`, and the Polish `ono`. A word may stand in several rows, as `ten` does with `la`
// and with `tiu`. Before adding a row, check what it could tempt on either side.
const std::vector<std::pair<QString, QString>> meantRows = {
    // Esperanto word formation and spellings; oni, eksa, pano, ŝi, pli and laboro tempt.
    {u"pracować"_s, u"labori"_s},
    {u"praca"_s, u"laboro"_s},
    {u"wyuczyć się"_s, u"ellerni"_s},
    {u"uczyć"_s, u"instrui"_s},
    {u"brzmieć"_s, u"soni"_s},
    {u"śpiewać"_s, u"kanti"_s},
    {u"podnosić"_s, u"levi"_s},
    {u"statek"_s, u"ŝipo"_s},
    {u"chleb"_s, u"pano"_s},
    {u"ona"_s, u"ŝi"_s},
    {u"rosnąć"_s, u"kreski"_s},
    {u"wiedzieć"_s, u"scii"_s},
    {u"łatwy"_s, u"facila"_s},
    {u"trudny"_s, u"malfacila"_s},
    {u"uczyć się"_s, u"lerni"_s},
    {u"czytać"_s, u"legi"_s},
    {u"rok"_s, u"jaro"_s},
    {u"sto"_s, u"cent"_s},
    {u"sprzeciw"_s, u"kontraŭdiro"_s},
    {u"podobny"_s, u"simila"_s},
    {u"duży"_s, u"granda"_s},
    {u"najbardziej"_s, u"plej"_s},
    {u"bardziej"_s, u"pli"_s},
    {u"szczęście"_s, u"feliĉo"_s},
    {u"pokój"_s, u"ĉambro"_s},
    {u"albo"_s, u"aŭ"_s},
    {u"ten"_s, u"la"_s},
    {u"podziękowanie"_s, u"danko"_s},
    {u"Warszawa"_s, u"Varsovio"_s},
    {u"tutaj"_s, u"ĉi tie"_s},
    {u"ten tu"_s, u"tiu ĉi"_s},
    {u"się"_s, u"sin"_s},
    // Polish without diacritics and the usual reading first.
    {u"książka"_s, u"libro"_s},
    {u"dziękuję"_s, u"dankon"_s},
    {u"dziękować"_s, u"danki"_s},
    {u"żółw"_s, u"testudo"_s},
    {u"mąż"_s, u"edzo"_s},
    {u"coś"_s, u"io"_s},
    {u"ten"_s, u"tiu"_s},
    {u"tym"_s, u"des"_s},
    {u"to"_s, u"tio"_s},
    {u"być"_s, u"esti"_s},
    {u"były"_s, u"eksa"_s},
    {u"oni"_s, u"ili"_s},
    {u"ono"_s, u"oni"_s},
    {u"im"_s, u"ju"_s},
    {u"droga"_s, u"vojo"_s},
    {u"drogi"_s, u"multekosta"_s},
    {u"Niemiec"_s, u"germano"_s},
    {u"Niemcy"_s, u"Germanio"_s},
    {u"dziecko"_s, u"infano"_s},
    {u"ty"_s, u"vi"_s},
    {u"bać się"_s, u"timi"_s},
    {u"znaleźć"_s, u"trovi"_s},
    // Names, variant lemmas, phrases.
    {u"Polska"_s, u"Pollando"_s},
    {u"patrzeć"_s, u"rigardi"_s},
    {u"popatrzeć"_s, u"ekrigardi"_s},
    {u"w ogóle"_s, u"entute"_s},
    {u"na pewno"_s, u"certe"_s},
    {u"niech żyje"_s, u"vivu"_s},
    {u"w ciągu"_s, u"dum"_s},
    {u"stać się"_s, u"fariĝi"_s},
    {u"czekać na"_s, u"atendi"_s},
    {u"ten sam"_s, u"la sama"_s},
    {u"ze względu na"_s, u"pro"_s},
    // Enclitics, adverbs, short words; koło, pan, piętro and punkt are what "k" and "p"
    // abbreviate.
    {u"co"_s, u"kio"_s},
    {u"jak"_s, u"kiel"_s},
    {u"kto"_s, u"kiu"_s},
    {u"gdzie"_s, u"kie"_s},
    {u"by"_s, u"-us"_s},
    {u"żeby"_s, u"por ke"_s},
    {u"gdyby"_s, u"se"_s},
    {u"aby"_s, u"por"_s},
    {u"dlaczego"_s, u"kial"_s},
    {u"tam"_s, u"tie"_s},
    {u"głuchy"_s, u"surda"_s},
    {u"gruby"_s, u"dika"_s},
    {u"nadzwyczajny"_s, u"eksterordinara"_s},
    {u"w"_s, u"en"_s},
    {u"koło"_s, u"rado"_s},
    {u"pan"_s, u"sinjoro"_s},
    {u"piętro"_s, u"etaĝo"_s},
    {u"punkt"_s, u"punkto"_s},
    {u"aż"_s, u"ĝis"_s},
    {u"Pan"_s, u"Sinjoro"_s},
};

} // namespace

// Qt Test runs this before the first test and skips the tests if it fails, so a missing morphology
// or an unreadable dictionary source is reported once, here.
void TestInflectedForms::initTestCase()
{
    QString error;
    m_polish = openInstalledPolishMorphology(&error);
    QVERIFY2(m_polish, qPrintable(error));
    QFile source(QStringLiteral(TREMVIK_BUNDLED_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const SourceParseResult parsed = parseDictionarySource(source.readAll(), source.fileName());
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    m_bundled = buildDictionary(parsed.rows, u"bundled"_s);
    std::vector<SourceRow> meant;
    for (const auto &[polish, esperanto] : meantRows)
        meant.push_back({polish, esperanto, {}, {}});
    m_meant = buildDictionary(meant, u"meant"_s);
    // The indexes are built after both dictionaries have reached their members and from those
    // members, so the row numbers agree with what the tests read later.
    for (const Side side : {Side::pl, Side::eo}) {
        m_index[int(side)] = headwordIndexOf(m_bundled, side);
        m_meantIndex[int(side)] = headwordIndexOf(m_meant, side);
    }
}

void TestInflectedForms::polishLemmas_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("lemmas"); // in the automaton's order
    QTest::newRow("noun") << u"psa"_s << QStringList{u"pies"_s};
    // The form is looked up as UTF-8, where ź takes two bytes; the lemma `niedźwiedź` has that
    // letter twice, so rebuilding it must not split a letter.
    QTest::newRow("two letters of two bytes")
        << u"niedźwiedziowi"_s << QStringList{u"niedźwiedziowy"_s, u"niedźwiedź"_s};
    QTest::newRow("suppletive") << u"poszedł"_s << QStringList{u"pójść"_s};
    QTest::newRow("comparative") << u"lepszy"_s << QStringList{u"dobry"_s};
    // Here `lato` comes before `rok`. The offers on the bundled dictionary expect the reverse for
    // the same word, since putting the usual reading first is the work of the offers and not of
    // the automaton.
    QTest::newRow("homograph") << u"lat"_s << QStringList{u"lato"_s, u"rok"_s};
    QTest::newRow("unknown") << u"xyzzy"_s << QStringList{};
    // `psa` without the plus sign has a lemma, so an empty answer here shows that a separator
    // typed by the user does not match one stored in the automaton.
    QTest::newRow("separator inside") << u"ps+a"_s << QStringList{};
}

void TestInflectedForms::polishLemmas()
{
    QFETCH(QString, form);
    QFETCH(QStringList, lemmas);
    QStringList found;
    // The leading :: is needed: inside the class the plain name finds this test slot, which takes
    // no arguments, and the call would not compile.
    for (const PolishLemma &lemma : ::polishLemmas(m_polish->automaton(), form.toStdString()))
        found << QString::fromStdString(lemma.lemma);
    // The whole list is compared, so a lemma too many or in another place fails as well as a
    // missing one.
    QCOMPARE(found, lemmas);
}

// The first two checks expect a refusal on opening. The loop after them compares nothing: it
// passes when every call returns, so a hang or a crash is what it would show.
void TestInflectedForms::damagedAutomatonAnswersLess()
{
    QFile file(QStringLiteral(TREMVIK_MORPHOLOGY_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // Seven bytes are too few to be taken for an automaton.
    QVERIFY(!MorphAutomaton::fromBytes(whole.left(7).toStdString()));
    // Begins like an automaton file but has 5 in the byte after the name, followed by filler. The
    // error text is compared too, so that the refusal is known to come from the layout and not
    // from the length or the contents.
    const Outcome<MorphAutomaton> otherLayout =
        MorphAutomaton::fromBytes(std::string("\\fsa\x05") + std::string(64, 'x'));
    QVERIFY(!otherLayout);
    QCOMPARE(otherLayout.error(), "an automaton of another layout");
    // A file cut short, or with its arcs overwritten, still opens and answers without
    // reading past its end; what it answers may be wrong, but it ends.
    const QList<QByteArray> damagedCopies = {
        whole.left(whole.size() / 3), QByteArray(whole.left(4000) + QByteArray(20000, '\xff')),
        QByteArray(whole.left(200) + QByteArray(whole.size() - 200, '\x01'))};
    // Three kinds of damage: the last two thirds missing, the arcs after 4000 bytes replaced by
    // 0xFF, and everything after 200 bytes replaced by 0x01 at the full length.
    for (const QByteArray &bytes : damagedCopies) {
        // Declared before the automaton and so destroyed after it; the bytes stay in place for as
        // long as the automaton is asked.
        const std::string copy = bytes.toStdString();
        const Outcome<MorphAutomaton> damaged = MorphAutomaton::fromBytes(copy);
        // Refusing a damaged copy is as good an outcome as opening it.
        if (!damaged)
            continue;
        for (const char *form : {"psa", "zamek", "żółw", "a"})
            ::polishLemmas(*damaged, form);
    }
}

// The expected word is the first candidate; those after it are left open, apart from the typed
// word, which must be among them.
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
    // A participle used as a noun stays a noun, `lernanto`, while the adjective in the next row
    // goes back to its verb: `skribitan` gives `skribi`.
    QTest::newRow("participle noun") << u"lernantojn"_s << u"lernanto"_s;
    QTest::newRow("participle adjective") << u"skribitan"_s << u"skribi"_s;
    // The candidates keep the capital as typed; setting letter case aside is left to the
    // comparison with headwords.
    QTest::newRow("capital") << u"Hundojn"_s << u"Hundo"_s;
}

void TestInflectedForms::esperantoCandidates()
{
    QFETCH(QString, form);
    QFETCH(QString, expected);
    const std::vector<std::u16string> found = esperantoLemmaCandidates(form.toStdU16String());
    // A failed QVERIFY returns from the test, so front() and begin() + 1 below are not reached
    // with an empty list.
    QVERIFY(!found.empty());
    QCOMPARE(QString::fromStdU16String(found.front()), expected);
    // The word itself is a candidate too, after what it is a form of.
    QVERIFY(std::find(found.begin() + 1, found.end(), form.toStdU16String()) != found.end());
}

// The headwords listed are the ones that must come first, in this order. An empty list means that
// nothing at all may be offered.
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
        // Row and text of an offer are filled separately from the caller's point of view, so they
        // are checked to name the same headword.
        QCOMPARE(QStringView(m_bundled.headword(side, offer.row)), offer.headword);
        found << offer.headword;
    }
    // Compares the beginning only, since the bundled dictionary may give further offers: for `lat`
    // the first two must be `rok` and `lato`, whatever follows. Too few offers still fail, because
    // mid() then returns a shorter list.
    QCOMPARE(found.mid(0, headwords.size()), headwords);
    // With no expected headwords the comparison above is between two empty lists and passes for
    // any answer, so emptiness needs its own check.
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

// Measures the offers against a whole table of forms and demands a share of hits instead of every
// one. Each line holds a form, its lemma and, optionally, further accepted lemmas separated by
// commas; fields are separated by tabs.
void TestInflectedForms::formTablesReachTheirHeadwords()
{
    QFETCH(Side, side);
    QFETCH(QString, table);
    QFile file(QStringLiteral(TREMVIK_FORMS_DIR) + u'/' + table);
    QVERIFY(file.open(QIODevice::ReadOnly));
    int counted = 0, among = 0, first = 0;
    QStringList missed;
    while (!file.atEnd()) {
        // Trimming removes the line end, which would otherwise stay on the last field and make its
        // lemma match no headword.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        // A line without a tab between form and lemma stops the test, so a slip in the table is
        // not passed over silently.
        QVERIFY2(fields.size() >= 2, qPrintable(line));
        // The lemma, and other readings the table accepts.
        QStringList lemmas{fields[1]};
        if (fields.size() > 2)
            lemmas += fields[2].split(u',', Qt::SkipEmptyParts);
        // The headwords as the lookup compares them: `słońce` is the row of `Słońce`.
        std::vector<qsizetype> headwords;
        for (const QString &lemma : lemmas) {
            // A negative row means that the dictionary has no such headword. The accepted readings
            // are kept as rows, so the offers can be compared by number and not by spelling.
            if (const qsizetype row = qtExactHeadwordRow(m_bundled, side, lemma); row >= 0)
                headwords.push_back(row);
        }
        if (headwords.empty())
            continue; // only forms whose lemma the dictionary has count
        ++counted;
        // The local variable is already in scope in its own initializer and hides the method,
        // hence this->.
        const std::vector<FormOffer> offers = this->offers(side, fields[0]);
        const auto offered = [&](const FormOffer &o) {
            return std::find(headwords.begin(), headwords.end(), o.row) != headwords.end();
        };
        // Being first implies being among the offers, so first can't exceed among, nor among
        // exceed counted.
        if (std::any_of(offers.begin(), offers.end(), offered))
            ++among;
        if (!offers.empty() && offered(offers.front()))
            ++first;
        else
            missed << fields[0];
    }
    // Printed before the checks, so that the figures and the forms to look into are there even
    // when a threshold fails.
    qInfo("%s: %d forms whose lemma is a headword; lemma offered for %d, first for %d; "
          "not first: %s",
          qPrintable(table), counted, among, first, qPrintable(missed.join(u' ')));
    // Without this floor an empty table, or a dictionary with none of the lemmas, would pass both
    // shares as 0 >= 0. At exactly 200 counted forms, 198 must have the lemma among the offers and
    // 190 must have it first.
    QVERIFY(counted >= 200);
    QVERIFY2(among >= 0.99 * counted, qPrintable(QString::number(among)));
    QVERIFY2(first >= 0.95 * counted, qPrintable(QString::number(first)));
}

// What a reader of running text means by a word: the headword the analysis must offer
// first, and how it says the word led there, among the headwords of meantRows.
void TestInflectedForms::meantHeadwordComesFirst_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first"); // empty: no offer at all
    QTest::addColumn<QString>("how");
    // A row without `how` still checks it: the default is a null string, which compares equal to
    // an empty one, so the offer must then come without an explanation.
    const auto eo = [](const char *name, const QString &text, const QString &first,
                       const QString &how = {}) {
        QTest::newRow(name) << Side::eo << text << first << how;
    };
    const auto pl = [](const char *name, const QString &text, const QString &first,
                       const QString &how = {}) {
        QTest::newRow(name) << Side::pl << text << first << how;
    };
    // Esperanto word formation.
    eo("-ad-", u"laborado"_s, u"labori"_s, u"-ad-"_s);
    // Both `ellerni` and `lerni` are headwords; the longer one wins, so only -ad- is left to
    // explain.
    eo("prefix is a preposition", u"ellernado"_s, u"ellerni"_s, u"-ad-"_s);
    // Affixes are named in the order they have in the word: instru-it-ul-o.
    eo("participle and -ul-", u"instruitulo"_s, u"instrui"_s, u"-it-, -ul-"_s);
    eo("ek-, not eks- + oni", u"eksonis"_s, u"soni"_s, u"ek-"_s);
    eo("ek-", u"ekkantis"_s, u"kanti"_s, u"ek-"_s);
    eo("-ad- on a verb", u"levadis"_s, u"levi"_s, u"-ad-"_s);
    eo("-an-", u"ŝipanoj"_s, u"ŝipo"_s, u"-an-"_s);
    eo("-aĵ-", u"kreskaĵo"_s, u"kreski"_s, u"-aĵ-"_s);
    eo("-iĝ- after a vowel", u"sciiĝi"_s, u"scii"_s, u"-iĝ-"_s);
    // `facila` with mal- and -ec- would fit as well, but `malfacila` covers more of the word.
    eo("longest headword", u"malfacileco"_s, u"malfacila"_s, u"-ec-"_s);
    eo("mal-", u"mallernis"_s, u"lerni"_s, u"mal-"_s);
    eo("compound tense", u"legintus"_s, u"legi"_s, u"-int-"_s);
    // The last part of a compound carries the meaning, so `jaro` is offered and `cent-` becomes
    // the explanation, although `cent` is a headword too.
    eo("compound", u"centjaro"_s, u"jaro"_s, u"cent-"_s);
    // The verb ending is exchanged for that of the headword the dictionary has. No affix was
    // removed, so there is nothing to explain.
    eo("verb to noun", u"kontraŭdiris"_s, u"kontraŭdiro"_s);
    eo("verb to adjective", u"similas"_s, u"simila"_s);
    eo("verb to adjective, another", u"grandas"_s, u"granda"_s);
    eo("particle with an ending", u"pleje"_s, u"plej"_s);
    // Esperanto spellings.
    eo("h-system", u"felicho"_s, u"feliĉo"_s);
    eo("h-system capital", u"Chambro"_s, u"ĉambro"_s);
    eo("hatless", u"cambro"_s, u"ĉambro"_s);
    eo("hatless, derived", u"cambroj"_s, u"ĉambro"_s);
    eo("au", u"au"_s, u"aŭ"_s);
    eo("x-system", u"cxambrojn"_s, u"ĉambro"_s);
    eo("elided article", u"l"_s, u"la"_s, u"l'"_s);
    eo("elided -o", u"dank'"_s, u"danko"_s, u"' = -o"_s);
    eo("ending after an apostrophe", u"Varsovio'n"_s, u"Varsovio"_s, u"'n"_s);
    eo("one letter", u"k"_s, QString());
    eo("phrase word", u"ĉi"_s, u"ĉi tie"_s);
    // Polish without diacritics.
    pl("książka", u"ksiazka"_s, u"książka"_s);
    pl("się", u"sie"_s, u"się"_s);
    pl("szczęście", u"szczescie"_s, u"szczęście"_s);
    pl("dziękuję", u"dziekuje"_s, u"dziękuję"_s);
    pl("żółw", u"zolw"_s, u"żółw"_s);
    // When the restored spelling is itself a form, it is given as the explanation: `meza` is read
    // as `męża`, which leads to `mąż`. When it is already the headword, as with `zolw` and `żółw`
    // above, the explanation stays empty.
    pl("inflected", u"meza"_s, u"mąż"_s, u"męża"_s);
    pl("a form of a known word", u"cos"_s, u"coś"_s);
    pl("two letters, a form", u"sa"_s, u"być"_s, u"są"_s);
    pl("two letters, a headword", u"az"_s, u"aż"_s);
    // Both `pan` and `Pan` are rows of the table.
    pl("small letters, not the name", u"panie"_s, u"pan"_s);
    // The usual reading first.
    pl("tym", u"tym"_s, u"ten"_s);
    // `tym`, `były`, `im`, `drogi` and `Niemcy` are headwords themselves, yet the expected first
    // offer is another one: being written exactly as typed does not by itself win over the usual
    // reading.
    pl("były", u"były"_s, u"być"_s);
    pl("im", u"im"_s, u"oni"_s);
    pl("drogi", u"drogi"_s, u"droga"_s);
    pl("Niemcy", u"Niemcy"_s, u"Niemiec"_s);
    pl("dzieci", u"dzieci"_s, u"dziecko"_s);
    pl("ci", u"ci"_s, u"ty"_s);
    pl("się verb", u"bał"_s, u"bać się"_s);
    pl("verb without się", u"znalazł"_s, u"znaleźć"_s);
    // Names, variant lemmas, phrases.
    pl("name in small letters", u"polsce"_s, u"Polska"_s);
    pl("plural name", u"niemczech"_s, u"Niemcy"_s);
    pl("-yć for -eć", u"patrzył"_s, u"patrzeć"_s);
    pl("-yć for -eć, plural", u"patrzyli"_s, u"patrzeć"_s);
    pl("-yć for -eć, perfective", u"popatrzył"_s, u"popatrzeć"_s);
    pl("only in a phrase", u"ogóle"_s, u"w ogóle"_s);
    pl("pewno", u"pewno"_s, u"na pewno"_s);
    pl("niech", u"niech"_s, u"niech żyje"_s);
    pl("ciągu", u"ciągu"_s, u"w ciągu"_s);
    pl("group with się", u"stało się"_s, u"stać się"_s);
    pl("group with a preposition", u"czekałem na"_s, u"czekać na"_s);
    // Both words are led back before the phrase is matched: `tego` to `ten` and `samego` to `sam`.
    pl("group of two inflected", u"tego samego"_s, u"ten sam"_s);
    pl("group without diacritics", u"ze wzgledu na"_s, u"ze względu na"_s);
    // Enclitics, adverbs, short words.
    pl("-ż", u"cóż"_s, u"co"_s, u"-ż"_s);
    pl("-że", u"jakże"_s, u"jak"_s, u"-że"_s);
    pl("któż", u"któż"_s, u"kto"_s, u"-ż"_s);
    pl("gdzież", u"gdzież"_s, u"gdzie"_s, u"-ż"_s);
    // Taking off -ż leaves `dlaczegó`; the ó must also turn back into o to reach `dlaczego`.
    pl("-ż after -o", u"dlaczegóż"_s, u"dlaczego"_s, u"-ż"_s);
    pl("-że on an adverb", u"tamże"_s, u"tam"_s, u"-że"_s);
    pl("by, person", u"bym"_s, u"by"_s, u"-m"_s);
    pl("żeby, person", u"żebyś"_s, u"żeby"_s, u"-ś"_s);
    pl("gdyby, person", u"gdybym"_s, u"gdyby"_s, u"-m"_s);
    pl("aby, person", u"abyś"_s, u"aby"_s, u"-ś"_s);
    pl("adverb", u"głucho"_s, u"głuchy"_s);
    pl("adverb -o", u"grubo"_s, u"gruby"_s);
    pl("adverb -nie", u"nadzwyczajnie"_s, u"nadzwyczajny"_s);
    pl("abbreviation letter", u"k"_s, QString());
    pl("another abbreviation letter", u"p"_s, QString());
    // A single letter is offered when it is a headword, as here; `k` and `p` are not, and must not
    // lead to the words they abbreviate.
    pl("one-letter word", u"w"_s, u"w"_s);
}

void TestInflectedForms::meantHeadwordComesFirst()
{
    QFETCH(Side, side);
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, how);
    const std::vector<FormOffer> found =
        qtHeadwordOffers(m_meant, m_meantIndex[int(side)], side, text, m_polish.get());
    // An empty expectation demands no offers, and the test must end here because the checks below
    // need one. The message asks for emptiness again so that front() is not called on an empty
    // list.
    if (first.isEmpty()) {
        QVERIFY2(found.empty(), found.empty() ? "" : qPrintable(found.front().headword));
        return;
    }
    QVERIFY(!found.empty());
    QCOMPARE(found.front().headword, first);
    QCOMPARE(found.front().how, how);
}

// Expected entries are written as the headword followed by the explanation in brackets; empty
// brackets mean that only the ending was exchanged or removed.
void TestInflectedForms::esperantoDerivations_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("hatless");
    QTest::addColumn<QStringList>("expected"); // headword (how), in order
    QTest::newRow("suffix") << u"laborado"_s << false << QStringList{u"labori (-ad-)"_s};
    QTest::newRow("two roots of a prefix") << u"eksonis"_s << false << QStringList{u"soni (ek-)"_s};
    QTest::newRow("longest first") << u"malfacilecon"_s << false
                                   << QStringList{u"malfacila (-ec-)"_s, u"facila (mal-, -ec-)"_s};
    // `ŝipano` is a headword in this test's own list and comes before the split into ŝip-an-. The
    // table of meant readings lacks it, so there the same word gives `ŝipo` first.
    QTest::newRow("own root first")
        << u"ŝipanoj"_s << false << QStringList{u"ŝipano ()"_s, u"ŝipo (-an-)"_s};
    QTest::newRow("no ending, no affixes") << u"pleje"_s << false << QStringList{u"plej ()"_s};
    QTest::newRow("numeral suffix") << u"duono"_s << false << QStringList{u"du (-on-)"_s};
    QTest::newRow("compound") << u"centjaroj"_s << false << QStringList{u"jaro (cent-)"_s};
    QTest::newRow("no pronoun as a root") << u"ŝipoj"_s << false << QStringList{u"ŝipo ()"_s};
    // With hatless set, -aj- is accepted for -aĵ-, and the explanation shows the affix as typed.
    QTest::newRow("hatless affix") << u"kreskajo"_s << true << QStringList{u"kreski (-aj-)"_s};
    // `ĉar` is in the list of headwords, but it has no ending to take off, so it is no derivation;
    // finding the word itself is not this function's task.
    QTest::newRow("no ending") << u"ĉar"_s << false << QStringList{};
}

void TestInflectedForms::esperantoDerivations()
{
    QFETCH(QString, word);
    QFETCH(bool, hatless);
    QFETCH(QStringList, expected);
    // Headwords chosen to tempt wrong splits: `oni` in eks-on-is, `eksa` with -on-, `pano`
    // in ŝi-pano, `pli` in pl-ej-e.
    const QStringList headwords = {u"labori"_s, u"laboro"_s,    u"soni"_s, u"oni"_s,    u"eksa"_s,
                                   u"facila"_s, u"malfacila"_s, u"ŝipo"_s, u"ŝipano"_s, u"pano"_s,
                                   u"ŝi"_s,     u"plej"_s,      u"pli"_s,  u"du"_s,     u"jaro"_s,
                                   u"cent"_s,   u"kreski"_s,    u"ĉar"_s};
    // An exact, case-sensitive comparison with the list above, which keeps the splitting apart
    // from any dictionary or index.
    const auto isHeadword = [&](std::u16string_view candidate) {
        return headwords.contains(QStringView(candidate).toString());
    };
    QStringList found;
    for (const EsperantoDerivation &d :
         ::esperantoDerivations(word.toStdU16String(), isHeadword, hatless))
        found << QString::fromStdU16String(d.headword) + u" (" + QString::fromStdU16String(d.how) +
                     u')';
    // A wrong split shows up as an extra entry, since the complete list is compared.
    QCOMPARE(found, expected);
}

void TestInflectedForms::spellingsWithDiacritics()
{
    // Gives the restored spellings as a list. The checks below mostly ask whether a spelling is
    // contained, because one typed form may have several.
    const auto spellings = [&](const char *form) {
        QStringList found;
        for (const std::string &s : polishSpellingsWithDiacritics(m_polish->automaton(), form))
            found << QString::fromStdString(s);
        return found;
    };
    QVERIFY(spellings("ksiazka").contains(u"książka"_s));
    QVERIFY(spellings("meza").contains(u"męża"_s));
    QVERIFY(spellings("zolw").contains(u"żółw"_s));
    // The form as typed is no spelling of itself, and nothing is made up.
    QVERIFY(!spellings("kot").contains(u"kot"_s));
    QCOMPARE(spellings("xyzzy"), QStringList());
}

void TestInflectedForms::leadingByteOrderMarkStays()
{
    // The lookup compares a leading U+FEFF as any other code unit, so the candidates keep it.
    const QString bom(QChar(0xFEFF));
    const Dictionary dictionary =
        buildDictionary({{bom + u"pies"_s, bom + u"hundo"_s, {}, {}}}, u"bom"_s);
    const HeadwordIndex index = headwordIndexOf(dictionary, Side::eo);
    const std::vector<FormOffer> found =
        qtHeadwordOffers(dictionary, index, Side::eo, QString(bom + u"hundojn"_s), nullptr);
    // Exactly one offer: the mark neither hides the headword nor adds a second candidate without
    // it. The check also guards front() below.
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(found.front().headword, QString(bom + u"hundo"_s));
}

// The lookup sets letter case aside and selects `Bono : Bonn`; the word typed in small
// letters is offered as written, first.
void TestInflectedForms::headwordWrittenAsTypedComesFirst()
{
    const Dictionary dictionary = buildDictionary(
        {{u"Bonn"_s, u"Bono"_s, {}, {}}, {u"dobro"_s, u"bono"_s, {}, {}}}, u"case"_s);
    const HeadwordIndex index = headwordIndexOf(dictionary, Side::eo);
    // Establishes the situation under test: the lookup must choose `Bono` for the typed `bono`, or
    // the checks below would prove nothing about the order.
    const qsizetype looked = lookupHeadwordRow(dictionary, Side::eo, u"bono");
    QCOMPARE(QStringView(dictionary.headword(Side::eo, looked)), u"Bono");
    const std::vector<FormOffer> small =
        qtHeadwordOffers(dictionary, index, Side::eo, u"bono", nullptr);
    QVERIFY(!small.empty());
    QCOMPARE(small.front().headword, u"bono"_s);
    // The first offer is a row of its own, not the lookup's row shown in other letters.
    QVERIFY(small.front().row != looked);
    // Typed as the lookup's row is written, nothing more is offered for the case.
    for (const FormOffer &offer : qtHeadwordOffers(dictionary, index, Side::eo, u"Bono", nullptr))
        QVERIFY(offer.headword != u"bono"_s);
}

// Runs without a GUI application, so no display is needed. The class is declared in this source
// file, which is why its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestInflectedForms)
#include "tst_inflectedforms.moc"
