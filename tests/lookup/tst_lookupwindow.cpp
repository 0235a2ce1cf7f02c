#include "dictfixture.h"
#include "fakedesktopservices.h"

#include "app/sidepanel.h"
#include "app/tfrmtremvik.h"
#include "compiler/generator.h"
#include "lookup/counterpart.h"
#include "lookup/entrybox.h"
#include "lookup/qtheadwordlookup.h"
#include "widgets/drawgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Lookup, keys and selection, synchronize and the entry box on a real window.
class TestLookupWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void typeAheadFollowsEveryKeystroke();
    void enterConvertsXSystem_data();
    void enterConvertsXSystem();
    void keyTable_data();
    void keyTable();
    void otherKeysReachTheField();
    void f3ReachesNoField();
    void clicksAndFocusRestoreCounts();
    void synchronize();
    void synchronizeMovesHiddenList();
    void entryBoxOnDoubleClick();

private:
    QTemporaryDir m_dir;
    Dictionary m_dict;
    FakeDesktopServices *m_services = nullptr;
    TfrmTremvik *m_window = nullptr;
};

void TestLookupWindow::initTestCase()
{
    QDir(m_dir.path()).mkpath(u"nv"_s);
    m_dict = buildDictionary(generateSourceRows(200, 4), u"lookup"_s);
    fixture::writeDictionary(m_dir.filePath(u"nv"_s), m_dict);
}

void TestLookupWindow::init()
{
    m_services = new FakeDesktopServices;
    m_window = new TfrmTremvik(*m_services, m_dir.filePath(u"nv"_s));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->resize(TfrmTremvik::DesignClientWidth, TfrmTremvik::DesignClientHeight);
    m_window->FormResize();
    QCOMPARE(m_window->pnlpl->dgd->visibleRowCount(), 5);
}

void TestLookupWindow::cleanup()
{
    delete m_window;
    delete m_services;
}

void TestLookupWindow::typeAheadFollowsEveryKeystroke()
{
    const QString target = m_dict.headword(Side::eo, 120).toString();
    m_window->pnleo->edtWord->setFocus();
    QString typed;
    for (QChar c : target.left(4)) {
        typed += c;
        QTest::sendKeyEvent(QTest::Click, m_window->pnleo->edtWord, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
        const qsizetype expected = lookupHeadwordRow(m_dict, Side::eo, typed);
        QCOMPARE(m_window->pnleo->dgd->row(), expected);
        QCOMPARE(m_window->pnleo->dgd->topRow(), std::min<int>(int(expected), 200 - 5));
    }
    QCOMPARE(m_window->pnlpl->dgd->row(), 0); // the other side stays
    QTest::keyClick(m_window->pnleo->edtWord, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window->pnleo->edtWord, Qt::Key_Delete);
    QCOMPARE(m_window->pnleo->dgd->row(), 0);

    // A text after every headword shows the last screenful full.
    m_window->pnlpl->edtWord->setText(u"żżżż"_s);
    QCOMPARE(m_window->pnlpl->dgd->row(), 199);
    QCOMPARE(m_window->pnlpl->dgd->topRow(), 195);
}

void TestLookupWindow::enterConvertsXSystem_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("eo headword") << u"edteoWord"_s << u"cxu gxi sxajnas"_s << u"ĉu ĝi ŝajnas"_s;
    QTest::newRow("eo phrase") << u"edteoPhrase"_s << u"CXEFO"_s << u"ĈEFO"_s;
    QTest::newRow("pl phrase") << u"edtplPhrase"_s << u"uxx"_s << u"ŭx"_s;
    QTest::newRow("pl headword: nothing") << u"edtplWord"_s << u"cxu"_s << u"cxu"_s;
}

void TestLookupWindow::enterConvertsXSystem()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    auto *edit = m_window->findChild<QLineEdit *>(field);
    edit->setFocus();
    edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), expected);
    if (field != u"edtplWord"_s) {
        const Side side = sideFromTag(tagOf(edit));
        QCOMPARE(m_window->grid(side)->row(), lookupHeadwordRow(m_dict, side, expected));
    }
}

void TestLookupWindow::keyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedTop");
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("Up at row 0") << int(Qt::Key_Up) << none << 0 << 0 << 0 << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << 10 << 8 << 9 << 8;
    QTest::newRow("Up scrolls to show") << int(Qt::Key_Up) << none << 10 << 10 << 9 << 9;
    QTest::newRow("Down at the last row") << int(Qt::Key_Down) << none << 199 << 195 << 199 << 195;
    QTest::newRow("Down scrolls least") << int(Qt::Key_Down) << none << 14 << 10 << 15 << 11;
    QTest::newRow("Ctrl+Up at top 0") << int(Qt::Key_Up) << ctrl << 3 << 0 << 3 << 0;
    QTest::newRow("Ctrl+Up scrolls only") << int(Qt::Key_Up) << ctrl << 12 << 10 << 12 << 9;
    QTest::newRow("Ctrl+Down at the end") << int(Qt::Key_Down) << ctrl << 199 << 195 << 199 << 195;
    QTest::newRow("Ctrl+Down scrolls out") << int(Qt::Key_Down) << ctrl << 10 << 10 << 10 << 11;
    QTest::newRow("Page Up near the top") << int(Qt::Key_PageUp) << none << 4 << 0 << 0 << 0;
    QTest::newRow("Page Up at VisibleRowCount") << int(Qt::Key_PageUp) << none << 5 << 1 << 1 << 1;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << shift << 20 << 18 << 16 << 16;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << 20 << 18 << 24 << 20;
    QTest::newRow("Page Down near the end")
        << int(Qt::Key_PageDown) << ctrl << 196 << 195 << 199 << 195;
}

void TestLookupWindow::keyTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, row);
    QFETCH(int, top);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedTop);
    for (QLineEdit *field : {m_window->pnlpl->edtWord, m_window->pnlpl->edtPhrase}) {
        DrawGrid *grid = m_window->pnlpl->dgd;
        field->setFocus();
        field->setText(u"abc"_s); // in the headword field this looks "abc" up
        field->setCursorPosition(1);
        grid->setRow(row);
        grid->setTopRow(top);
        QCOMPARE(grid->topRow(), top);
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(grid->row(), expectedRow);
        QCOMPARE(grid->topRow(), expectedTop);
        QCOMPARE(field->cursorPosition(), 1); // consumed: the field never saw it
        QCOMPARE(m_window->pnleo->dgd->row(), 0);
    }
}

void TestLookupWindow::otherKeysReachTheField()
{
    QLineEdit *field = m_window->pnleo->edtPhrase;
    field->setFocus();
    field->setText(u"abc"_s);
    field->setCursorPosition(1);
    QTest::keyClick(field, Qt::Key_Right);
    QCOMPARE(field->cursorPosition(), 2);
    QTest::keyClick(field, Qt::Key_Home);
    QCOMPARE(field->cursorPosition(), 0);
    QTest::keyClick(field, Qt::Key_End);
    QCOMPARE(field->cursorPosition(), 3);
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, u"ĉ"_s, Qt::NoModifier);
    QCOMPARE(field->text(), u"abcĉ"_s);
    QCOMPARE(m_window->pnleo->dgd->row(), 0);
}

void TestLookupWindow::f3ReachesNoField()
{
    QLineEdit *field = m_window->pnlpl->edtWord;
    field->setFocus();
    field->setText(u"abc"_s);
    QTest::keyClick(field, Qt::Key_F3, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(field->text(), u"abc"_s);
}

void TestLookupWindow::clicksAndFocusRestoreCounts()
{
    const QString counts = m_window->statusText();
    QVERIFY(counts.startsWith(u" Słownik pl-eo: 200/"_s));
    m_window->sbrMsg->setText(u" Hasło nie znalezione"_s);
    QTest::mouseClick(m_window->pnleo->edtPhrase, Qt::LeftButton);
    QCOMPARE(m_window->statusText(), counts);
    m_window->sbrMsg->setText(u" Hasło nie znalezione"_s);
    m_window->pnleo->dgd->setRow(7); // any move of a selection
    QCOMPARE(m_window->statusText(), counts);
    m_window->sbrMsg->setText(u" Hasło nie znalezione"_s);
    QTest::mouseClick(m_window->pnlpl->dgd->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
    QCOMPARE(m_window->statusText(), counts);
}

void TestLookupWindow::synchronize()
{
    DrawGrid *pl = m_window->pnlpl->dgd;
    DrawGrid *eo = m_window->pnleo->dgd;
    pl->setRow(150);
    m_window->pnlpl->sbtSynchro->click();
    const qsizetype target = counterpartRow(m_dict, Side::pl, 150);
    QVERIFY(target >= 0);
    QCOMPARE(eo->row(), target);
    QCOMPARE(pl->row(), 150);
    QVERIFY(eo->topRow() <= target && target < eo->topRow() + 5);
    QCOMPARE(m_dict.entries(Side::eo)[std::size_t(target)].head,
             m_dict.entries(Side::pl)[150].trans);

    // From the list by its shortcut, back to the Polish side; a counterpart already on
    // screen does not scroll the list.
    const int topBefore = pl->topRow();
    eo->setFocus();
    QTest::keyClick(eo, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(pl->row(), counterpartRow(m_dict, Side::eo, target));
    if (pl->row() >= topBefore && pl->row() < topBefore + 5)
        QCOMPARE(pl->topRow(), topBefore);
    QVERIFY(eo->hasFocus());
}

void TestLookupWindow::synchronizeMovesHiddenList()
{
    m_window->pnlpl->sbtPolish->click();
    QVERIFY(!m_window->pnleo->isVisible());
    m_window->pnlpl->dgd->setRow(42);
    m_window->pnlpl->sbtSynchro->click();
    QCOMPARE(m_window->pnleo->dgd->row(), counterpartRow(m_dict, Side::pl, 42));
    QCOMPARE(m_window->viewMode(), 0);
}

void TestLookupWindow::entryBoxOnDoubleClick()
{
    DrawGrid *eo = m_window->pnleo->dgd;
    eo->setTopRow(30);
    QTest::mouseDClick(eo->viewport(), Qt::LeftButton, {}, QPoint(80, 23 + 5));
    QCOMPARE(eo->row(), 31);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].title, u"Vorto"_s);
    QCOMPARE(m_services->messages[0].text, qtEntryBoxText(m_dict, Side::eo, 31));
    QTest::mouseDClick(m_window->pnlpl->dgd->viewport(), Qt::LeftButton, {}, QPoint(80, 5));
    QCOMPARE(m_services->messages[1].title, u"Hasło"_s);
}

QTEST_MAIN(TestLookupWindow)
#include "tst_lookupwindow.moc"
