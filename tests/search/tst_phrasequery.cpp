#include "dict/qtcollation.h"
#include "search/phrasequery.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SearchMode)

namespace {
QString keys(QString text)
{
    qtToCollationKeys(text);
    return text;
}
} // namespace

class TestPhraseQuery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modeFromModifiers_data();
    void modeFromModifiers();
    void splitting_data();
    void splitting();
    void noQueryForBlankText_data();
    void noQueryForBlankText();
    void wholeTextKeepsInnerBlanks();
};

void TestPhraseQuery::modeFromModifiers_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<SearchMode>("mode");
    QTest::newRow("none") << false << false << false << SearchMode::wholeText;
    QTest::newRow("Shift") << true << false << false << SearchMode::allPhrases;
    QTest::newRow("Ctrl") << false << true << false << SearchMode::anyPhrase;
    QTest::newRow("Alt") << false << false << true << SearchMode::noPhrase;
    QTest::newRow("Shift+Ctrl") << true << true << false << SearchMode::allPhrases;
    QTest::newRow("Shift+Alt") << true << false << true << SearchMode::allPhrases;
    QTest::newRow("Shift+Ctrl+Alt") << true << true << true << SearchMode::allPhrases;
    QTest::newRow("Ctrl+Alt") << false << true << true << SearchMode::anyPhrase;
}

void TestPhraseQuery::modeFromModifiers()
{
    QFETCH(bool, shift);
    QFETCH(bool, ctrl);
    QFETCH(bool, alt);
    QFETCH(SearchMode, mode);
    QCOMPARE(searchModeFor(shift, ctrl, alt), mode);
    const std::optional<PhraseQuery> query = buildPhraseQuery(u"a b"_s, shift, ctrl, alt);
    QVERIFY(query);
    QCOMPARE(query->mode, mode);
    QCOMPARE(query->phrases.size(), mode == SearchMode::wholeText ? 1 : 2);
}

void TestPhraseQuery::splitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("two words") << u"kot pies"_s << QStringList{u"kot"_s, u"pies"_s};
    QTest::newRow("run of blanks") << u"kot    pies"_s << QStringList{u"kot"_s, u"pies"_s};
    QTest::newRow("outer blanks trimmed")
        << u"  \t kot pies \n"_s << QStringList{u"kot"_s, u"pies"_s};
    QTest::newRow("tab stays inside") << u"a\tb c"_s << QStringList{u"a\tb"_s, u"c"_s};
    QTest::newRow("no-break space stays inside") << u"a\u00A0b"_s << QStringList{u"a\u00A0b"_s};
    QTest::newRow("punctuation stays") << u"(bot.) :"_s << QStringList{u"(bot.)"_s, u":"_s};
    QTest::newRow("duplicates kept in order") << u"b a b"_s << QStringList{u"b"_s, u"a"_s, u"b"_s};
    QTest::newRow("converted to keys") << u"ŻABA Kot"_s << QStringList{u"żaba"_s, u"kot"_s};
}

void TestPhraseQuery::splitting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    const std::optional<PhraseQuery> query = buildPhraseQuery(text, true, false, false);
    QVERIFY(query);
    QStringList expected;
    for (const QString &p : std::as_const(pieces))
        expected << keys(p);
    QCOMPARE(query->phrases, expected);
}

void TestPhraseQuery::noQueryForBlankText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << u"    "_s;
    QTest::newRow("controls") << u" \t\r\n\x01 "_s;
}

void TestPhraseQuery::noQueryForBlankText()
{
    QFETCH(QString, text);
    for (bool shift : {false, true})
        QVERIFY(!buildPhraseQuery(text, shift, false, false));
}

void TestPhraseQuery::wholeTextKeepsInnerBlanks()
{
    const std::optional<PhraseQuery> query =
        buildPhraseQuery(u"  Dzień  dobry "_s, false, false, false);
    QVERIFY(query);
    QCOMPARE(query->phrases, QStringList{keys(u"dzień  dobry"_s)});
}

QTEST_GUILESS_MAIN(TestPhraseQuery)
#include "tst_phrasequery.moc"
