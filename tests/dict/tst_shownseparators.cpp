/*
 * Checks that withSeparatorsShown() turns each line-breaking character into a visible arrow and
 * leaves other text alone, with hasTextSeparator() agreeing on every row.
 */
#include "dict/shownseparators.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestShownSeparators : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void separatorsAreShown_data();
    void separatorsAreShown();
};

void TestShownSeparators::separatorsAreShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line separator") << u"linia\u2028druga"_s << u"linia↵druga"_s;
    QTest::newRow("paragraph separator") << u"a\u2029b"_s << u"a↵b"_s;
    QTest::newRow("next line") << u"a\u0085b"_s << u"a↵b"_s;
    QTest::newRow("vertical tab and form feed") << u"\u000Ba\u000C"_s << u"↵a↵"_s;
    QTest::newRow("two in a row stay two") << u"a\u2028\u2028b"_s << u"a↵↵b"_s;
    QTest::newRow("tab is no separator") << u"a\tb"_s << u"a\tb"_s;
    // U+2027 and U+202A lie just outside the pair U+2028 and U+2029, so a range check one too wide
    // fails here.
    QTest::newRow("neighbours of U+2028") << u"\u2027\u202A"_s << u"\u2027\u202A"_s;
    QTest::newRow("plain letters") << u"źdźbło"_s << u"źdźbło"_s;
}

void TestShownSeparators::separatorsAreShown()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withSeparatorsShown(text), shown);
    // The predicate must be true exactly when the conversion changes the text.
    QCOMPARE(hasTextSeparator(text), text != shown);
}

QTEST_GUILESS_MAIN(TestShownSeparators)
#include "tst_shownseparators.moc"
