#include "notebooks/notebooktext.h"
#include "notebooks/tfrmnotebook.h"
#include "widgets/windowsize.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace Qt::StringLiterals;

class TestNotebook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup()
    {
        delete m_pl;
        delete m_eo;
    }
    void welcomeUntilTheCountChanges();
    void countFollowsTyping();
    void deleteEmptiesAndCounts();
    void editingWithinALineLeavesStrip();
    void appendedLinesFollowExistingText();
    void countMatchesTextRule_data();
    void countMatchesTextRule();
    void closingOnlyHides();
    void minimumSize();
    void minimumSizeHoldsAgainstThePlatform();
    void clientMinimumLeavesRoomForTheFrame_data();
    void clientMinimumLeavesRoomForTheFrame();
    void appendedEntryStaysOneLine_data();
    void appendedEntryStaysOneLine();

private:
    TfrmNotebook *m_pl = nullptr;
    TfrmNotebook *m_eo = nullptr;
};

void TestNotebook::init()
{
    m_pl = new TfrmNotebook(Side::pl);
    m_eo = new TfrmNotebook(Side::eo);
}

void TestNotebook::welcomeUntilTheCountChanges()
{
    QCOMPARE(m_pl->stripText(), u" Witaj w notatniku Tremvik 3.0"_s);
    QCOMPARE(m_eo->stripText(), u" Bonvenon al la noticlibro de Tremvik 3.0"_s);
    QCOMPARE(m_pl->sbtDelete->toolTip(), u"Usuń tekst"_s);
    QCOMPARE(m_eo->sbtDelete->toolTip(), u"Forviŝu la tekston"_s);
    m_pl->resize(500, 500);
    m_pl->sbtDelete->click();
    QCOMPARE(m_pl->stripText(), u" Witaj w notatniku Tremvik 3.0"_s);
}

void TestNotebook::countFollowsTyping()
{
    m_pl->show();
    m_pl->memText->setFocus();
    QTest::keyClicks(m_pl->memText, u"x"_s);
    QCOMPARE(m_pl->stripText(), u" Liczba wierszy: 1"_s);
    QTest::keyClick(m_pl->memText, Qt::Key_Backspace);
    QCOMPARE(m_pl->stripText(), u" Liczba wierszy: 0"_s);
    QTest::keyClicks(m_eo->memText, u"a"_s);
    QTest::keyClick(m_eo->memText, Qt::Key_Return);
    QCOMPARE(m_eo->stripText(), u" Nombro de linioj: 1"_s);
    QTest::keyClick(m_eo->memText, Qt::Key_Return);
    QCOMPARE(m_eo->stripText(), u" Nombro de linioj: 2"_s);
}

void TestNotebook::deleteEmptiesAndCounts()
{
    m_pl->memText->setPlainText(u"1\n2\n3\n4\n5\n6\n7"_s);
    QCOMPARE(m_pl->stripText(), u" Liczba wierszy: 7"_s);
    m_pl->sbtDelete->click();
    QVERIFY(m_pl->text().isEmpty());
    QCOMPARE(m_pl->stripText(), u" Liczba wierszy: 0"_s);
}

void TestNotebook::editingWithinALineLeavesStrip()
{
    m_pl->memText->setPlainText(u"abc\ndef"_s);
    QCOMPARE(m_pl->lastLineCount(), 2);
    m_pl->memText->setPlainText(u"abcxyz\nd"_s);
    QCOMPARE(m_pl->lastLineCount(), 2);
    QCOMPARE(m_pl->stripText(), u" Liczba wierszy: 2"_s);
}

void TestNotebook::appendedLinesFollowExistingText()
{
    for (int i = 1; i <= 5; ++i)
        m_pl->appendLine(u"line %1"_s.arg(i));
    QCOMPARE(m_pl->text(), u"line 1\nline 2\nline 3\nline 4\nline 5"_s);
    QCOMPARE(m_pl->stripText(), u" Liczba wierszy: 5"_s);

    m_eo->memText->setPlainText(u"mine"_s);
    m_eo->appendLine(u"domo : dom"_s);
    QCOMPARE(m_eo->text(), u"mine\ndomo : dom"_s);
    m_eo->memText->setPlainText(u"ended\n"_s);
    m_eo->appendLine(u"x"_s);
    QCOMPARE(m_eo->text(), u"ended\nx"_s); // fills the empty last line
    QCOMPARE(m_eo->stripText(), u" Nombro de linioj: 2"_s);
}

void TestNotebook::countMatchesTextRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("a") << u"a"_s;
    QTest::newRow("a and a break") << u"a\n"_s;
    QTest::newRow("a and two breaks") << u"a\n\n"_s;
    QTest::newRow("break") << u"\n"_s;
    QTest::newRow("three") << u"x\ny\nz"_s;
}

// The widget counts blocks in constant time; it must agree with the counting rule.
void TestNotebook::countMatchesTextRule()
{
    QFETCH(QString, text);
    m_pl->memText->setPlainText(text);
    QCOMPARE(m_pl->lineCount(), notebookLineCount(text));
}

void TestNotebook::closingOnlyHides()
{
    m_pl->show();
    m_pl->memText->setPlainText(u"kept"_s);
    QVERIFY(m_pl->close());
    QVERIFY(!m_pl->isVisible());
    m_pl->show();
    QCOMPARE(m_pl->text(), u"kept"_s);
    QCOMPARE(m_pl->lastLineCount(), 1);
}

void TestNotebook::minimumSize()
{
    m_pl->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pl));
    // The two limits hold for the outer size, frame included, independently.
    m_pl->resize(250, 400);
    QCOMPARE(m_pl->frameGeometry().width(), 300);
    QCOMPARE(m_pl->height(), 400);
    m_pl->resize(100, 100);
    QCOMPARE(m_pl->frameGeometry().size(), QSize(300, 300));
}

// Without a window manager nothing stops the platform from setting any size.
void TestNotebook::minimumSizeHoldsAgainstThePlatform()
{
    m_pl->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pl));
    m_pl->windowHandle()->resize(250, 200);
    QTRY_COMPARE(m_pl->size(), m_pl->minimumSize());
    QCOMPARE(m_pl->memText->width(), m_pl->width()); // laid out at the size it grew back to
}

void TestNotebook::clientMinimumLeavesRoomForTheFrame_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("client");
    QTest::newRow("no window manager") << QSize(0, 0) << QSize(300, 300);
    QTest::newRow("openbox's frame") << QSize(2, 25) << QSize(298, 275);
    QTest::newRow("a frame wider than the minimum") << QSize(320, 10) << QSize(0, 290);
}

// Under a window manager the outer minimum is held by a smaller client minimum.
void TestNotebook::clientMinimumLeavesRoomForTheFrame()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, client);
    const QSize outer(TfrmNotebook::MinimumOuterSize, TfrmNotebook::MinimumOuterSize);
    QCOMPARE(clientMinimum(outer, frame), client);
}

void TestNotebook::appendedEntryStaysOneLine_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line separator") << u"a\u2028b : c"_s << u"a\u21B5b : c"_s;
    QTest::newRow("paragraph separator") << u"a\u2029b : c"_s << u"a\u21B5b : c"_s;
    QTest::newRow("frame start") << u"a\uFDD0b : c"_s << u"a\uFFFDb : c"_s;
    QTest::newRow("frame end") << u"a\uFDD1b : c"_s << u"a\uFFFDb : c"_s;
    QTest::newRow("last of the range") << u"a\uFDEF : c"_s << u"a\uFFFD : c"_s;
    QTest::newRow("just past it") << u"a\uFDF0 : c"_s << u"a\uFDF0 : c"_s;
}

// The all command appends one entry a line; the count and the text must stay with them.
void TestNotebook::appendedEntryStaysOneLine()
{
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    m_pl->appendLines({u"first"_s, entry, u"last"_s});
    m_pl->appendLine(entry);
    QCOMPARE(m_pl->lineCount(), 4);
    QCOMPARE(m_pl->text(), u"first\n"_s + shown + u"\nlast\n"_s + shown);
}

QTEST_MAIN(TestNotebook)
#include "tst_notebook.moc"
