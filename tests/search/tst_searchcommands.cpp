#include "compiler/dictionarybuilder.h"
#include "compiler/generator.h"
#include "dict/qtentrytext.h"
#include "search/entrykeytexts.h"
#include "search/entrymatcher.h"
#include "search/searchcommands.h"

#include <QTest>

#include <random>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SearchMode)

namespace {

// pl rows in table order:
// 0 dom : domo (U)
// 1 dzień  dobry : bonan tagon (two blanks: a blank sorts before a letter)
// 2 dzień dobry : bonan tagon
// 3 kot : kato (zool.)
// 4 mąka : faruno ()
// 5 pies (zwierzę) : hundo
// 6 żaba : rano (zool. Ąą)
Dictionary sample()
{
    Dictionary d = buildDictionary({{u"dom"_s, u"domo"_s, u"U"_s, u"U"_s},
                                    {u"dzień  dobry"_s, u"bonan tagon"_s, {}, {}},
                                    {u"dzień dobry"_s, u"bonan tagon"_s, {}, {}},
                                    {u"kot"_s, u"kato"_s, u"zool."_s, u"zool."_s},
                                    {u"mąka"_s, u"faruno"_s, u"x"_s, {}},
                                    {u"pies (zwierzę)"_s, u"hundo"_s, {}, {}},
                                    {u"żaba"_s, u"rano"_s, u"zool. Ąą"_s, u"zool."_s}},
                                   u"id"_s);
    // An entry whose comment line is empty still shows its parentheses.
    d.coLines.append(u"");
    d.plEntries[4].comment = qint32(d.coLines.count() - 1);
    return d;
}

QList<qsizetype> allOf(const Dictionary &d, const QString &text, bool shift = false,
                       bool ctrl = false, bool alt = false, Side side = Side::pl)
{
    QList<qsizetype> rows;
    findAllMatches(*buildPhraseQuery(text, shift, ctrl, alt), d, side, [&](qsizetype row) {
        rows << row;
        return true;
    });
    return rows;
}

} // namespace

class TestSearchCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entryTextLayout();
    void matching_data();
    void matching();
    void orderAndRepetitionDoNotMatter();
    void startAndDirection();
    void allStopsWhenAsked();
    void scansAgreeWithEntryByEntryTests();
    void keySearchAgreesWithFind();
    void keyBytesFindWhatKeysFind();
    void keysServeOnlyTheirDictionary();
    void messages_data();
    void messages();
};

void TestSearchCommands::entryTextLayout()
{
    const Dictionary d = sample();
    QCOMPARE(entryText(d, Side::pl, 0), u"dom : domo (U)"_s);
    QCOMPARE(entryText(d, Side::pl, 2), u"dzień dobry : bonan tagon"_s);
    QCOMPARE(entryText(d, Side::pl, 4), u"mąka : faruno ()"_s);
    QCOMPARE(entryText(d, Side::eo, 1), u"bonan tagon : dzień dobry"_s);
    // The buffer variant leaves nothing of a longer earlier text behind.
    QString buffer = QString(200, u'x');
    entryTextInto(d, Side::pl, 3, buffer);
    QCOMPARE(buffer, u"kot : kato (zool.)"_s);
}

void TestSearchCommands::matching_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SearchMode>("mode");
    QTest::addColumn<QList<qsizetype>>("rows");
    using R = QList<qsizetype>;
    const auto whole = SearchMode::wholeText;
    QTest::newRow("colon matches every entry") << u":"_s << whole << R{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("( matches comments and the parenthesised headword")
        << u"("_s << whole << R{0, 3, 4, 5, 6};
    QTest::newRow("across the separator") << u"om : do"_s << whole << R{0};
    QTest::newRow("across the parenthesis") << u"ato (zo"_s << whole << R{3};
    QTest::newRow("inside a word") << u"ZWIERZ"_s << whole << R{5};
    QTest::newRow("case blind") << u"KOT"_s << whole << R{3};
    QTest::newRow("ą is not a") << u"maka"_s << whole << R{};
    QTest::newRow("ą matches Ą and á") << u"ą"_s << whole << R{4, 6};
    QTest::newRow("á is ą") << u"má"_s << whole << R{4};
    QTest::newRow("ż is not ź") << u"źaba"_s << whole << R{};
    QTest::newRow("one blank") << u"dzień dobry"_s << whole << R{2};
    QTest::newRow("two blanks only where two stand") << u"dzień  dobry"_s << whole << R{1};
    QTest::newRow("all phrases") << u"zool. rano"_s << SearchMode::allPhrases << R{6};
    QTest::newRow("any phrase") << u"domo rano"_s << SearchMode::anyPhrase << R{0, 6};
    QTest::newRow("no phrase, one word") << u"zool."_s << SearchMode::noPhrase << R{0, 1, 2, 4, 5};
    QTest::newRow("no phrase, two words") << u"zool. d"_s << SearchMode::noPhrase << R{4};
}

void TestSearchCommands::matching()
{
    QFETCH(QString, text);
    QFETCH(SearchMode, mode);
    QFETCH(QList<qsizetype>, rows);
    const Dictionary d = sample();
    const bool shift = mode == SearchMode::allPhrases, ctrl = mode == SearchMode::anyPhrase,
               alt = mode == SearchMode::noPhrase;
    QCOMPARE(allOf(d, text, shift, ctrl, alt), rows);
    const PhraseQuery query = *buildPhraseQuery(text, shift, ctrl, alt);
    for (qsizetype row = 0; row < d.entryCount(Side::pl); ++row)
        QCOMPARE(entryMatches(query, d, Side::pl, row), rows.contains(row));
}

void TestSearchCommands::orderAndRepetitionDoNotMatter()
{
    const Dictionary d = sample();
    for (bool ctrl : {false, true}) {
        const bool shift = !ctrl;
        QCOMPARE(allOf(d, u"rano zool."_s, shift, ctrl),
                 allOf(d, u"zool. rano zool."_s, shift, ctrl));
    }
    QCOMPARE(allOf(d, u"kot kot"_s, false, false, true), allOf(d, u"kot"_s, false, false, true));
}

void TestSearchCommands::startAndDirection()
{
    const Dictionary d = sample();
    const PhraseQuery zool = *buildPhraseQuery(u"zool"_s, false, false, false);
    QCOMPARE(findFirstMatch(zool, d, Side::pl), 3);
    QCOMPARE(findNextMatch(zool, d, Side::pl, 3), 6);  // never the current entry
    QCOMPARE(findNextMatch(zool, d, Side::pl, 6), -1); // no wrap
    QCOMPARE(findPreviousMatch(zool, d, Side::pl, 6), 3);
    QCOMPARE(findPreviousMatch(zool, d, Side::pl, 3), -1);
    QCOMPARE(findNextMatch(zool, d, Side::pl, 0), 3);
    const PhraseQuery domo = *buildPhraseQuery(u"domo"_s, false, false, false);
    QCOMPARE(findPreviousMatch(domo, d, Side::pl, 6), 0);
    QCOMPARE(findFirstMatch(domo, d, Side::eo), 2); // eo: bonan tagon twice, then domo
}

void TestSearchCommands::allStopsWhenAsked()
{
    const Dictionary d = sample();
    QList<qsizetype> seen;
    findAllMatches(*buildPhraseQuery(u":"_s, false, false, false), d, Side::pl, [&](qsizetype row) {
        seen << row;
        return seen.size() < 3;
    });
    QCOMPARE(seen, (QList<qsizetype>{0, 1, 2}));
}

// The scans walk a cached key buffer hit by hit; every answer must be the one that
// testing each entry in turn gives.
void TestSearchCommands::scansAgreeWithEntryByEntryTests()
{
    const auto shared =
        std::make_shared<const Dictionary>(buildDictionary(generateSourceRows(3000, 11), u"id"_s));
    const Dictionary &d = *shared;
    for (bool cached : {false, true}) {
        std::shared_ptr<const SearchKeys> keys;
        if (cached) {
            keys = SearchKeys::build(shared);
            QCOMPARE(keys->side(d, Side::pl)->count(), 3000);
        }
        const QStringList texts{u":"_s,   u"ka"_s,  u"zool. ka"_s, u"(p"_s,   u"ŝa ĝi"_s,
                                u"a o"_s, u"ż ą"_s, u"qqq"_s,      u"u) ("_s, u"med. zool. tech."_s,
                                u"ĉ ĉ"_s};
        for (Side side : {Side::pl, Side::eo}) {
            const qsizetype count = d.entryCount(side);
            for (const QString &text : texts) {
                for (int mode = 0; mode < 4; ++mode) {
                    const PhraseQuery query =
                        *buildPhraseQuery(text, mode == 1, mode == 2, mode == 3);
                    QList<qsizetype> expected;
                    for (qsizetype row = 0; row < count; ++row) {
                        if (entryMatches(query, d, side, row))
                            expected << row;
                    }
                    QList<qsizetype> all;
                    findAllMatches(
                        query, d, side,
                        [&](qsizetype row) {
                            all << row;
                            return true;
                        },
                        keys.get());
                    QCOMPARE(all, expected);
                    for (qsizetype current :
                         {qsizetype(0), qsizetype(1), count / 3, count / 2, count - 2, count - 1}) {
                        const auto next =
                            std::upper_bound(expected.cbegin(), expected.cend(), current);
                        QCOMPARE(findNextMatch(query, d, side, current, keys.get()),
                                 next == expected.cend() ? -1 : *next);
                        const auto prev =
                            std::lower_bound(expected.cbegin(), expected.cend(), current);
                        QCOMPARE(findPreviousMatch(query, d, side, current, keys.get()),
                                 prev == expected.cbegin() ? -1 : *(prev - 1));
                    }
                    QCOMPARE(findFirstMatch(query, d, side, keys.get()),
                             expected.isEmpty() ? -1 : expected.first());
                }
            }
        }
    }
}

// Search-key bytes hold a phrase exactly where the keys hold it: units whose keys take one,
// two and three bytes, keys shared by several units (a A, and U+03E8 whose own key is a's),
// ż and U+0001 (whose bytes trade places), a surrogate. The bytes made from UTF-8 are those
// made from the units.
void TestSearchCommands::keyBytesFindWhatKeysFind()
{
    const std::u16string alphabet = u"aAąĄżŻ\u0001\u03E8\u044E\u2013Ωk \xA0\xD83D";
    std::mt19937 random(33);
    for (int round = 0; round < 20000; ++round) {
        std::u16string text, phrase;
        // Some texts long enough for the wide search of the processors that have one.
        const int textLength = int(random() % (round % 8 == 0 ? 900 : 60));
        const int phraseLength = 1 + int(random() % 4);
        for (int i = 0; i < textLength; ++i)
            text += alphabet[random() % alphabet.size()];
        for (int i = 0; i < phraseLength; ++i)
            phrase += alphabet[random() % alphabet.size()];
        std::u16string textKeys, phraseKeys;
        toCollationKeys(text, textKeys);
        toCollationKeys(phrase, phraseKeys);
        std::string textBytes, phraseBytes;
        appendSearchKeyBytes(textKeys, textBytes);
        appendSearchKeyBytes(phraseKeys, phraseBytes);
        std::string fromUnits(text.size() * 3 + 1, '\0');
        fromUnits.resize(std::size_t(putSearchKeys(text, fromUnits.data(), searchKeyByteTable()) -
                                     fromUnits.data()));
        QCOMPARE(fromUnits, textBytes);
        // Every hit in the keys is one in the bytes, at the bytes of the units before it.
        std::vector<KeyOffset> expected, found;
        for (std::size_t at = textKeys.find(phraseKeys); at != std::u16string::npos;
             at = textKeys.find(phraseKeys, at + 1)) {
            std::string before;
            appendSearchKeyBytes(std::u16string_view(textKeys).substr(0, at), before);
            expected.push_back(KeyOffset(before.size()));
        }
        for (KeyOffset at = findInKeyBytes(textBytes, phraseBytes); at >= 0;
             at = findInKeyBytes(textBytes, phraseBytes, at + 1))
            found.push_back(at);
        QCOMPARE(found, expected);
        // Lone surrogates are not UTF-8; the rest of the alphabet is.
        if (text.find(u'\xD83D') == std::u16string::npos) {
            std::string fromUtf8;
            QVERIFY(
                appendSearchKeysOfUtf8(QString::fromStdU16String(text).toStdString(), fromUtf8));
            QCOMPARE(fromUtf8, textBytes);
        }
    }
    std::string refused;
    QVERIFY(!appendSearchKeysOfUtf8("ab\xC3", refused));
    QVERIFY(!appendSearchKeysOfUtf8("\xC0\x80", refused));
}

// Keys belong to the dictionary they were made of: a changed copy is never searched
// through them.
// The substring search the scans use skips whole blocks of keys at a time: at every start,
// across block edges and at the end of the keys it finds what a plain find finds.
void TestSearchCommands::keySearchAgreesWithFind()
{
    std::mt19937 random(2026);
    for (int round = 0; round < 20000; ++round) {
        // Three letters make hits frequent, and texts up to 70 units span several blocks.
        std::u16string keys, phrase;
        const int keyLength = int(random() % 71), phraseLength = 1 + int(random() % 5);
        for (int i = 0; i < keyLength; ++i)
            keys += char16_t(u'a' + random() % 3);
        for (int i = 0; i < phraseLength; ++i)
            phrase += char16_t(u'a' + random() % 3);
        const auto from = KeyOffset(random() % (keys.size() + 1));
        const std::size_t expected = keys.find(phrase, std::size_t(from));
        const KeyOffset found = findInKeys(keys, phrase, from);
        QCOMPARE(found, expected == std::u16string::npos ? KeyOffset(-1) : KeyOffset(expected));
        // The word-wise test, where the processor's own compares are not used, never
        // misses a block the exact one finds a candidate in.
        const std::ptrdiff_t lastAt = std::ptrdiff_t(phrase.size()) - 1;
        for (std::size_t at = 0; at + 16 + std::size_t(lastAt) <= keys.size(); ++at) {
            const unsigned exact =
                candidateMask(keys.data() + at, lastAt, phrase.front(), phrase.back());
            const unsigned byWords =
                candidateMaskByWords(keys.data() + at, lastAt, phrase.front(), phrase.back());
            QVERIFY(byWords == 0u || byWords == 0xFFFFu);
            if (exact)
                QCOMPARE(byWords, 0xFFFFu);
        }
    }
}

void TestSearchCommands::keysServeOnlyTheirDictionary()
{
    const auto original = std::make_shared<const Dictionary>(sample());
    const std::shared_ptr<const SearchKeys> keys = SearchKeys::build(original);
    Dictionary changed = *original;
    QVERIFY(!keys->side(changed, Side::pl));
    changed.plLines.append(u"nowy");
    changed.plEntries[0].head = qint32(changed.plLines.count() - 1);
    const PhraseQuery query = *buildPhraseQuery(u"nowy"_s, false, false, false);
    QCOMPARE(findFirstMatch(query, changed, Side::pl, keys.get()), 0);
    QCOMPARE(findFirstMatch(query, *original, Side::pl, keys.get()), -1);
}

void TestSearchCommands::messages_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<SearchMode>("mode");
    QTest::addColumn<QString>("pl");
    QTest::addColumn<QString>("eo");
    const int first = int(SearchCommand::first), previous = int(SearchCommand::previous),
              next = int(SearchCommand::next);
    QTest::newRow("first whole") << first << SearchMode::wholeText << u" Hasło nie znalezione"_s
                                 << u" Vorto ne estas trovita"_s;
    QTest::newRow("first all") << first << SearchMode::allPhrases
                               << u" Żadne hasło nie zawiera wszystkich podanych fraz"_s
                               << u" Neniu termino entenas ĉiujn donitajn frazojn"_s;
    QTest::newRow("first any") << first << SearchMode::anyPhrase
                               << u" Żadne hasło nie zawiera ani jednej z podanych fraz"_s
                               << u" Neniu termino entenas iun ajn el donitaj frazoj"_s;
    QTest::newRow("first none") << first << SearchMode::noPhrase
                                << u" Nie ma hasła niezawierającego podanych fraz"_s
                                << u" Ekzistas neniu termino sen ĉiuj donitaj frazoj"_s;
    QTest::newRow("previous whole")
        << previous << SearchMode::wholeText << u" Fraza nie występuje w poprzedzających hasłach"_s
        << u" Frazo ne troviĝas en antaŭaj terminoj"_s;
    QTest::newRow("previous all")
        << previous << SearchMode::allPhrases
        << u" Żadne poprzednie hasło nie zawiera wszystkich podanych fraz"_s
        << u" Neniu antaŭa termino entenas ĉiujn donitajn frazojn"_s;
    QTest::newRow("previous any")
        << previous << SearchMode::anyPhrase
        << u" Żadne poprzednie hasło nie zawiera ani jednej z podanych fraz"_s
        << u" Neniu antaŭa termino entenas iun ajn el donitaj frazoj"_s;
    QTest::newRow("previous none") << previous << SearchMode::noPhrase
                                   << u" Nie ma poprzedniego hasła niezawierającego podanych fraz"_s
                                   << u" Ekzistas neniu antaŭa termino sen ĉiuj donitaj frazoj"_s;
    QTest::newRow("next whole") << next << SearchMode::wholeText
                                << u" Fraza nie występuje w następnych hasłach"_s
                                << u" Frazo ne troviĝas en sekvaj terminoj"_s;
    QTest::newRow("next all") << next << SearchMode::allPhrases
                              << u" Żadne następne hasło nie zawiera wszystkich podanych fraz"_s
                              << u" Neniu sekva termino entenas ĉiujn donitajn frazojn"_s;
    QTest::newRow("next any") << next << SearchMode::anyPhrase
                              << u" Żadne następne hasło nie zawiera ani jednej z podanych fraz"_s
                              << u" Neniu sekva termino entenas iun ajn el donitaj frazoj"_s;
    QTest::newRow("next none") << next << SearchMode::noPhrase
                               << u" Nie ma następnego hasła niezawierającego podanych fraz"_s
                               << u" Ekzistas neniu sekva termino sen ĉiuj donitaj frazoj"_s;
}

void TestSearchCommands::messages()
{
    QFETCH(int, command);
    QFETCH(SearchMode, mode);
    QFETCH(QString, pl);
    QFETCH(QString, eo);
    QCOMPARE(notFoundMessage(SearchCommand(command), mode, Side::pl), pl);
    QCOMPARE(notFoundMessage(SearchCommand(command), mode, Side::eo), eo);
}

QTEST_GUILESS_MAIN(TestSearchCommands)
#include "tst_searchcommands.moc"
