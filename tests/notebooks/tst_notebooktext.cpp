#include "notebooks/notebooktext.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestNotebookText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineCount_data();
    void lineCount();
};

void TestNotebookText::lineCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("abc") << u"abc"_s << 1;
    QTest::newRow("abc and a break") << u"abc\n"_s << 1;
    QTest::newRow("abc and two breaks") << u"abc\n\n"_s << 2;
    QTest::newRow("a break alone") << u"\n"_s << 1;
    QTest::newRow("CR LF is one break") << u"a\r\nb\r\n"_s << 2;
    QTest::newRow("CR alone") << u"a\rb"_s << 2;
    QTest::newRow("seven lines") << u"1\n2\n3\n4\n5\n6\n7"_s << 7;
}

void TestNotebookText::lineCount()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QCOMPARE(notebookLineCount(text), lines);
}

QTEST_GUILESS_MAIN(TestNotebookText)
#include "tst_notebooktext.moc"
