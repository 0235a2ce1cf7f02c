/*
 * Drives the main window with simulated clicks, keys and menu actions, and checks the selected
 * rows, status text, notebooks and clipboard. Before each test a new window is opened on a
 * dictionary written to a temporary folder; some tests reopen it with generated rows so that a
 * find-all scan takes long enough to be interrupted. The pl and eo panels each have their own
 * phrase field, list and notebook. Later tests cover the search keys made after each load, and
 * searching without them.
 */
#include "dictfixture.h"
#include "fakedesktopservices.h"

#include "app/sidepanel.h"
#include "app/tfrmtremvik.h"
#include "compiler/generator.h"
#include "dict/qtentrytext.h"
#include "notebooks/tfrmnotebook.h"
#include "search/entrykeytexts.h"
#include "search/searchkeysbuilder.h"
#include "widgets/drawgrid.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// pl: 0 dom : domo (U), 1 kot : kato (zool.), 2 mąka : faruno, 3 pies : hundo,
//     4 żaba : rano (zool.)
std::vector<SourceRow> smallRows()
{
    // The eo list has an order of its own: domo, faruno, hundo, kato, rano. The same entry can
    // thus have different rows, as kot is pl row 1 and eo row 3.
    return {{u"dom"_s, u"domo"_s, u"U"_s, u"U"_s},
            {u"kot"_s, u"kato"_s, u"zool."_s, u"zool."_s},
            {u"mąka"_s, u"faruno"_s, {}, {}},
            {u"pies"_s, u"hundo"_s, {}, {}},
            {u"żaba"_s, u"rano"_s, u"zool."_s, u"zool."_s}};
}

// Sends real press and release events because the tests need the modifiers and the mouse button,
// which QToolButton::click() cannot carry.
void press(QToolButton *button, Qt::KeyboardModifiers modifiers = {},
           Qt::MouseButton mouse = Qt::LeftButton)
{
    QTest::mousePress(button, mouse, modifiers);
    QTest::mouseRelease(button, mouse, modifiers);
}

} // namespace

class TestSearchWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstNextPreviousAndMessages();
    void modifiersOfThePressChooseTheMode();
    void quietCases();
    void firstTwiceStaysAndRestoresCounts();
    void f3AndMenuSearchWholeText();
    void allWritesIntoTheSidesNotebook();
    void allWithNothingShowsTheNotebook();
    void doubleClickOnAllWritesTwice();
    void allButtonIsUpWhenTheScanHasLetTheReleaseThrough();
    void reloadDuringAllEndsTheScanSafely();
    void secondAllWaitsForTheFirst();
    void keyCachesArriveAfterEachLoad();
    void searchesWorkWhenKeyCachesRunOutOfMemory();
    void keysAreTheFoldersKeysFiles();
    void copyCommands();
    void copyShortcutsOnlyOnTheList();

private:
    void open(const std::vector<SourceRow> &rows);
    // Folder the window loads its dictionary from; replaced together with the window by open().
    QTemporaryDir *m_dir = nullptr;
    // Handed to the window by reference, so it must outlive it. Its clipboard list records the
    // copied texts in order.
    FakeDesktopServices *m_services = nullptr;
    TfrmTremvik *m_window = nullptr;
};

// Qt Test runs this before each test function, so a test starts with a new window, row 0 selected
// and an empty clipboard list.
void TestSearchWindow::init()
{
    m_services = new FakeDesktopServices;
    open(smallRows());
}

// The window goes first because it was built on the services and the folder. The pointers are
// cleared because the next init() calls open(), which deletes them before making new ones.
void TestSearchWindow::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_services;
    delete m_dir;
    m_dir = nullptr;
}

// Replaces the window and its dictionary, so a test can call it again for larger data. The old
// window is deleted before the folder it was loaded from.
void TestSearchWindow::open(const std::vector<SourceRow> &rows)
{
    delete m_window;
    delete m_dir;
    m_dir = new QTemporaryDir;
    fixture::writeDictionary(m_dir->path(), buildDictionary(rows, u"search"_s));
    m_window = new TfrmTremvik(*m_services, m_dir->path());
    QVERIFY(m_window->isLoaded());
    m_window->show();
    // The simulated input that follows needs a window that is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestSearchWindow::firstNextPreviousAndMessages()
{
    TfrmTremvik &w = *m_window;
    // Kept to check later that a successful search brings this text back.
    const QString counts = w.statusText();
    w.pnlpl->edtPhrase->setText(u"zool"_s);
    press(w.pnlpl->sbtSearch);
    QCOMPARE(w.pnlpl->dgd->row(), 1);
    press(w.pnlpl->sbtNext);
    QCOMPARE(w.pnlpl->dgd->row(), 4);
    // Row 3 is no match itself; searching back from it must still find row 1.
    w.pnlpl->dgd->setRow(3);
    press(w.pnlpl->sbtPrev);
    QCOMPARE(w.pnlpl->dgd->row(), 1);
    // Nothing matches before row 1, so the selection stays and only the message appears.
    press(w.pnlpl->sbtPrev);
    QCOMPARE(w.pnlpl->dgd->row(), 1);
    QCOMPARE(w.statusText(), u" Fraza nie występuje w poprzedzających hasłach"_s);
    press(w.pnlpl->sbtNext); // a hit puts the counts back
    QCOMPARE(w.statusText(), counts);

    w.pnleo->edtPhrase->setText(u"xyz"_s);
    // The eo panel reports in Esperanto, and its failed search leaves row 0 selected.
    press(w.pnleo->sbtSearch);
    QCOMPARE(w.statusText(), u" Vorto ne estas trovita"_s);
    QCOMPARE(w.pnleo->dgd->row(), 0);
    QCOMPARE(w.pnlpl->dgd->row(), 4); // the other side stays
}

void TestSearchWindow::modifiersOfThePressChooseTheMode()
{
    TfrmTremvik &w = *m_window;
    w.pnlpl->edtPhrase->setText(u"zool. rano"_s);
    press(w.pnlpl->sbtSearch, Qt::ShiftModifier, Qt::RightButton); // every phrase, any button
    QCOMPARE(w.pnlpl->dgd->row(), 4);
    // Ctrl wins over Alt, so one phrase is enough and kot, with "zool.", comes first.
    press(w.pnlpl->sbtSearch, Qt::ControlModifier | Qt::AltModifier,
          Qt::MiddleButton); // any phrase
    QCOMPARE(w.pnlpl->dgd->row(), 1);
    // From row 1, mąka is the next entry with neither "zool." nor "rano".
    press(w.pnlpl->sbtNext, Qt::AltModifier); // next with none of them
    QCOMPARE(w.pnlpl->dgd->row(), 2);
    press(w.pnlpl->sbtSearch);
    QCOMPARE(w.statusText(), u" Hasło nie znalezione"_s); // whole text "zool. rano"
    // Shift wins over Alt, so both phrases are required and żaba in row 4 is the only such entry.
    press(w.pnlpl->sbtNext, Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(w.pnlpl->dgd->row(), 4);
    press(w.pnlpl->sbtNext, Qt::ControlModifier); // quiet: the last row
    // Row 4 is the only entry with both phrases, so nothing is found before it.
    press(w.pnlpl->sbtPrev, Qt::ShiftModifier);
    QCOMPARE(w.statusText(), u" Żadne poprzednie hasło nie zawiera wszystkich podanych fraz"_s);
    w.pnleo->edtPhrase->setText(u"domo kato"_s);
    press(w.pnleo->sbtSearch, Qt::AltModifier);
    // Row 0 holds "domo", so faruno in row 1 is the first entry with neither phrase.
    QCOMPARE(w.pnleo->dgd->row(), 1); // eo: domo, faruno, hundo, kato, rano
}

void TestSearchWindow::quietCases()
{
    TfrmTremvik &w = *m_window;
    // A marker text: if it is still there after a press, the command neither reported anything nor
    // restored the counts.
    w.sbrMsg->setText(u" earlier message"_s);
    w.pnlpl->edtPhrase->setText(u"   "_s);
    // A phrase of blanks gives no query, so these buttons leave the status, the list and the
    // notebook alone.
    for (QToolButton *b : {w.pnlpl->sbtSearch, w.pnlpl->sbtNext, w.pnlpl->sbtAll})
        press(b);
    QCOMPARE(w.statusText(), u" earlier message"_s);
    QVERIFY(!w.notebook(Side::pl)->isVisible());
    QCOMPARE(w.pnlpl->dgd->row(), 0);

    w.pnlpl->edtPhrase->setText(u"zool"_s);
    press(w.pnlpl->sbtPrev); // at the first entry: nothing, whatever the phrase
    QCOMPARE(w.statusText(), u" earlier message"_s);
    w.pnlpl->dgd->setRow(4);
    // Set again after the row change, so the check below depends on the button press alone.
    w.sbrMsg->setText(u" earlier message"_s);
    press(w.pnlpl->sbtNext); // at the last entry
    QCOMPARE(w.statusText(), u" earlier message"_s);
    QCOMPARE(w.pnlpl->dgd->row(), 4);
}

void TestSearchWindow::firstTwiceStaysAndRestoresCounts()
{
    TfrmTremvik &w = *m_window;
    const QString counts = w.statusText();
    w.pnlpl->edtPhrase->setText(u"hundo"_s);
    press(w.pnlpl->sbtSearch);
    QCOMPARE(w.pnlpl->dgd->row(), 3);
    w.sbrMsg->setText(u" earlier message"_s);
    // The match is already the current row, so the selection does not move, yet the counts must
    // still replace the message.
    press(w.pnlpl->sbtSearch);
    QCOMPARE(w.pnlpl->dgd->row(), 3);
    QCOMPARE(w.statusText(), counts);
}

void TestSearchWindow::f3AndMenuSearchWholeText()
{
    TfrmTremvik &w = *m_window;
    // Found as one piece only in "żaba : rano (zool.)". Split into phrases, "(zool" alone would
    // already match kot in row 1.
    w.pnlpl->edtPhrase->setText(u"rano (zool"_s); // as one phrase: only żaba
    w.pnlpl->edtWord->setFocus();
    w.pnlpl->dgd->setRow(0);
    // Ctrl is part of the shortcut here and must not select anyPhrase; that mode would stop at row
    // 1 instead of 4.
    QTest::keyClick(w.pnlpl->edtWord, Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(w.pnlpl->dgd->row(), 4);
    // The letter stands in each of the five entries, so every step moves by exactly one row.
    w.pnlpl->edtPhrase->setText(u"o"_s);
    QTest::keyClick(w.pnlpl->edtPhrase, Qt::Key_F3, Qt::ShiftModifier); // previous, whole text
    QCOMPARE(w.pnlpl->dgd->row(), 3);
    w.pnlpl->mitBack->trigger();
    QCOMPARE(w.pnlpl->dgd->row(), 2); // mąka : faruno
    w.pnlpl->mitForward->trigger();
    QCOMPARE(w.pnlpl->dgd->row(), 3);
    w.pnleo->edtPhrase->setText(u"kot"_s);
    w.pnleo->mitForward->trigger();
    QCOMPARE(w.pnleo->dgd->row(), 3);
    // The earlier keys were sent to the text fields; this one goes to the list.
    w.pnlpl->dgd->setFocus();
    QTest::keyClick(w.pnlpl->dgd, Qt::Key_F3, Qt::ShiftModifier); // the menu's shortcut on the list
    QCOMPARE(w.pnlpl->dgd->row(), 2);
}

void TestSearchWindow::allWritesIntoTheSidesNotebook()
{
    TfrmTremvik &w = *m_window;
    TfrmNotebook *eoBook = w.notebook(Side::eo);
    // Text already in the notebook must be kept, with the found entries added below it.
    eoBook->memText->setPlainText(u"my own note"_s);
    w.pnleo->edtPhrase->setText(u"zool"_s);
    const QString status = w.statusText();
    press(w.pnleo->sbtAll);
    QVERIFY(eoBook->isVisible());
    QCOMPARE(eoBook->text(), u"my own note\nkato : kot (zool.)\nrano : żaba (zool.)"_s);
    // One line of the note plus two found entries make three.
    QCOMPARE(eoBook->stripText(), u" Nombro de linioj: 3"_s);
    QVERIFY(w.notebook(Side::pl)->text().isEmpty());
    QVERIFY(!w.notebook(Side::pl)->isVisible());
    // Finding all entries leaves the status text and the selected row as they were.
    QCOMPARE(w.statusText(), status);
    QCOMPARE(w.pnleo->dgd->row(), 0);
}

// With no match the notebook is still shown, stays empty, and no not-found message appears.
void TestSearchWindow::allWithNothingShowsTheNotebook()
{
    TfrmTremvik &w = *m_window;
    w.pnlpl->edtPhrase->setText(u"qqq"_s);
    w.sbrMsg->setText(u" earlier message"_s);
    press(w.pnlpl->sbtAll);
    QVERIFY(w.notebook(Side::pl)->isVisible());
    QVERIFY(w.notebook(Side::pl)->text().isEmpty());
    QCOMPARE(w.statusText(), u" earlier message"_s);
}

void TestSearchWindow::doubleClickOnAllWritesTwice()
{
    TfrmTremvik &w = *m_window;
    w.pnlpl->edtPhrase->setText(u"zool"_s);
    // What the window system delivers for a double click: press, release, double-click
    // press, release.
    press(w.pnlpl->sbtAll);
    const QPointF at(5, 5);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, w.pnlpl->sbtAll->mapToGlobal(at),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The double-click press must count as a second press of its own, so the two matches are
    // written again and four lines result.
    QCoreApplication::sendEvent(w.pnlpl->sbtAll, &second);
    QTest::mouseRelease(w.pnlpl->sbtAll, Qt::LeftButton);
    QCOMPARE(w.notebook(Side::pl)->text(),
             u"kot : kato (zool.)\nżaba : rano (zool.)\nkot : kato (zool.)\nżaba : rano (zool.)"_s);
}

// A real click's release waits in the queue while the scan runs and lets events through;
// the button must not stay drawn pressed after it.
void TestSearchWindow::allButtonIsUpWhenTheScanHasLetTheReleaseThrough()
{
    TfrmTremvik &w = *m_window;
    QToolButton *all = w.pnlpl->sbtAll;
    w.pnlpl->edtPhrase->setText(u"zool"_s);
    const QPointF at(5, 5);
    // postEvent only queues the release and takes ownership of the event, which is why it is
    // allocated with new. It is waiting when the press below starts the scan.
    QCoreApplication::postEvent(all, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                     all->mapToGlobal(at), Qt::LeftButton,
                                                     Qt::NoButton, Qt::NoModifier));
    // sendEvent delivers at once and does not take ownership, so this event can live on the stack.
    QMouseEvent down(QEvent::MouseButtonPress, at, all->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(all, &down);
    // Handles whatever is still queued, so that the button is checked in its final state.
    QCoreApplication::processEvents();
    QCOMPARE(w.notebook(Side::pl)->text(), u"kot : kato (zool.)\nżaba : rano (zool.)"_s);
    QVERIFY(!all->isDown());
}

void TestSearchWindow::reloadDuringAllEndsTheScanSafely()
{
    // Large enough that the scan reports progress before it is finished.
    open(generateSourceRows(60000, 8));
    TfrmTremvik &w = *m_window;
    const qsizetype total = w.dictionary()->entryCount(Side::pl);
    int batches = 0;
    // The signal arrives in the middle of the scan, so the reload happens while the scan is still
    // going through the old dictionary.
    connect(&w, &TfrmTremvik::allMatchesProgress, this, [&](int) {
        // Reloads at the first report only; later reports just count.
        if (++batches == 1) {
            // Another event replaces the dictionaries while the scan waits.
            QVERIFY(w.loadDictionaries());
        }
    });
    w.pnlpl->edtPhrase->setText(u":"_s); // every entry
    press(w.pnlpl->sbtAll);
    QVERIFY(!w.isAllCommandRunning());
    QVERIFY(batches >= 1);
    const int lines = w.notebook(Side::pl)->lineCount();
    // Fewer lines than entries shows that the scan stopped early, since the colon matches each
    // entry; more than none shows that lines found before the reload were kept.
    QVERIFY2(lines > 0 && lines < total, qPrintable(QString::number(lines)));
    QCOMPARE(w.pnlpl->dgd->row(), 0); // the reload reset the grids
    // The same folder was loaded again, so entry 0 reads as it did when the scan wrote it.
    QCOMPARE(w.notebook(Side::pl)->text().section(u'\n', 0, 0),
             entryText(*w.dictionary(), Side::pl, 0));
}

void TestSearchWindow::secondAllWaitsForTheFirst()
{
    open(generateSourceRows(30000, 9));
    TfrmTremvik &w = *m_window;
    bool pressedAgain = false;
    connect(&w, &TfrmTremvik::allMatchesProgress, this, [&](int) {
        if (!pressedAgain) {
            pressedAgain = true;
            // Pressed once only, from inside the Polish scan. The eo notebook must not hold an
            // entry line yet, and such a line would contain a colon.
            press(w.pnleo->sbtAll); // started while the Polish scan runs
            QVERIFY(!w.notebook(Side::eo)->text().contains(u':'));
        }
    });
    w.pnlpl->edtPhrase->setText(u":"_s);
    w.pnleo->edtPhrase->setText(u"a"_s);
    press(w.pnlpl->sbtAll);
    QVERIFY(pressedAgain);
    const Dictionary &d = *w.dictionary();
    const QStringList plLines = w.notebook(Side::pl)->text().split(u'\n');
    // The colon matches each entry, so the notebook must have exactly one line per entry.
    QCOMPARE(plLines.size(), d.entryCount(Side::pl));
    for (qsizetype row : {qsizetype(0), qsizetype(12345), d.entryCount(Side::pl) - 1})
        QCOMPARE(plLines[row], entryText(d, Side::pl, row)); // in order, nothing between
    // By the time the first press returns, the postponed eo command has run too.
    QVERIFY(w.notebook(Side::eo)->lineCount() > 0);
    // A sample entry of the Polish scan must not turn up among the lines of the eo notebook.
    QVERIFY(!w.notebook(Side::eo)->text().contains(u'\n' + entryText(d, Side::pl, 5) + u'\n'));
}

void TestSearchWindow::keyCachesArriveAfterEachLoad()
{
    TfrmTremvik &w = *m_window;
    w.pnlpl->edtPhrase->setText(u"zool"_s);
    // The keys are not there at once after a load, so this waits and lets events run until they
    // are.
    QTRY_VERIFY(w.searchKeys());
    QCOMPARE(w.searchKeys()->side(*w.dictionary(), Side::eo)->count(), 5);
    press(w.pnlpl->sbtSearch);
    QCOMPARE(w.pnlpl->dgd->row(), 1);

    // Two loads in a row: only the caches of the dictionary shown are taken.
    QVERIFY(w.loadDictionaries());
    const Dictionary *first = w.dictionary();
    QVERIFY(w.loadDictionaries());
    QVERIFY(w.dictionary() != first);
    // Having some keys is not enough: side() must accept the dictionary now shown, which it would
    // not do for keys of the one loaded before.
    QTRY_VERIFY(w.searchKeys() && w.searchKeys()->side(*w.dictionary(), Side::pl));
    QCOMPARE(w.pnlpl->dgd->row(), 0); // the reload put the list back on its first entry
    press(w.pnlpl->sbtNext);
    QCOMPARE(w.pnlpl->dgd->row(), 1);
    press(w.pnlpl->sbtNext);
    QCOMPARE(w.pnlpl->dgd->row(), 4);
}

// A folder that can be stamped gets its keys files beside the stamp, the ones the command-line
// tool reads, and the window searches them mapped; a damaged one is not believed but made
// anew on the next load.
void TestSearchWindow::keysAreTheFoldersKeysFiles()
{
    const QTemporaryDir cache;
    // Environment variables belong to the whole process, so the old value is put back for the
    // tests that follow.
    const QByteArray userCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    // Stamps are made only of files left alone for a while; this build's seam shortens it.
    qputenv("TREMVIK_TEST_STAMP_SETTLE_MS", "100");
    // Longer than the 100 ms set above, so the dictionary files init() has just written count as
    // left alone.
    QThread::msleep(150);
    TfrmTremvik &w = *m_window;
    const auto keysFiles = [&] {
        QStringList found;
        for (QDirIterator it(cache.path(), {u"*.keys"_s}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            found << it.next();
        // Sorted so that files.first() names the same file each time.
        found.sort();
        return found;
    };
    // Starts with a search from the first entry, so it can be called whatever row is selected, and
    // ends on row 1.
    const auto searchesAsBefore = [&] {
        w.pnlpl->edtPhrase->setText(u"zool"_s);
        press(w.pnlpl->sbtSearch);
        QCOMPARE(w.pnlpl->dgd->row(), 1);
        press(w.pnlpl->sbtNext);
        QCOMPARE(w.pnlpl->dgd->row(), 4);
        press(w.pnlpl->sbtPrev);
        QCOMPARE(w.pnlpl->dgd->row(), 1);
    };
    // The first load took place in init(), before the variables were set; only this one uses the
    // temporary cache folder.
    QVERIFY(w.loadDictionaries());
    QTRY_VERIFY(w.searchKeys() && w.searchKeys()->side(*w.dictionary(), Side::pl));
    QVERIFY(w.searchKeys()->mapped(Side::pl) && w.searchKeys()->mapped(Side::eo));
    const QStringList files = keysFiles();
    // One keys file for each side.
    QCOMPARE(files.size(), 2);
    const QByteArray whole = fixture::readFile(files.first());
    searchesAsBefore();

    QByteArray damaged = whole;
    // Flips a single bit near the end. The size stays the same, so the damage shows only in the
    // contents.
    damaged[damaged.size() - 3] = char(damaged[damaged.size() - 3] ^ 0x20);
    fixture::writeFile(files.first(), damaged);
    QVERIFY(w.loadDictionaries());
    QTRY_VERIFY(w.searchKeys() && w.searchKeys()->side(*w.dictionary(), Side::pl));
    QVERIFY(w.searchKeys()->mapped(Side::pl));
    // The damaged file must have been replaced by one identical to the first, not merely passed
    // over.
    QCOMPARE(fixture::readFile(files.first()), whole);
    searchesAsBefore();
    qunsetenv("TREMVIK_TEST_STAMP_SETTLE_MS");
    qputenv("XDG_CACHE_HOME", userCache);
}

void TestSearchWindow::searchesWorkWhenKeyCachesRunOutOfMemory()
{
    TfrmTremvik &w = *m_window;
    // Atomic, so the count holds even if the builder is called on another thread.
    std::atomic<int> attempts = 0;
    w.searchKeysBuilder()->setSideBuilder(
        [&](const Dictionary &, Side, const std::atomic<bool> *) -> EntryKeyTexts {
            ++attempts;
            // Stands for a failed allocation without using up any memory.
            throw std::bad_alloc();
        });
    // The window was loaded before the builder was replaced, so a new load is needed to call it.
    QVERIFY(w.loadDictionaries());
    QTRY_COMPARE(attempts.load(), 1);
    // Lets a result that is already queued arrive, so that the check below would notice it.
    QCoreApplication::processEvents();
    // The keys of the earlier load must not remain either.
    QVERIFY(!w.searchKeys());
    // The searches scan entry by entry instead.
    w.pnlpl->edtPhrase->setText(u"zool"_s);
    press(w.pnlpl->sbtSearch);
    QCOMPARE(w.pnlpl->dgd->row(), 1);
    press(w.pnlpl->sbtNext);
    QCOMPARE(w.pnlpl->dgd->row(), 4);
}

void TestSearchWindow::copyCommands()
{
    TfrmTremvik &w = *m_window;
    w.pnlpl->dgd->setRow(1); // kot : kato (zool.)
    // The three buttons copy the headword, the translation, and both joined by " = "; the comment
    // "(zool.)" is left out.
    w.pnlpl->sbtClipboard1->click();
    w.pnlpl->sbtClipboard2->click();
    w.pnlpl->sbtClipboard3->click();
    w.pnleo->dgd->setRow(0); // domo : dom (U)
    // On the eo side the Esperanto word is the headword, so domo comes first.
    w.pnleo->mitCopy1->trigger();
    w.pnleo->mitCopy2->trigger();
    w.pnleo->mitCopy3->trigger();
    QCOMPARE(m_services->clipboard, (QStringList{u"kot"_s, u"kato"_s, u"kot = kato"_s, u"domo"_s,
                                                 u"dom"_s, u"domo = dom"_s}));
}

void TestSearchWindow::copyShortcutsOnlyOnTheList()
{
    TfrmTremvik &w = *m_window;
    w.pnleo->dgd->setRow(3); // kato : kot
    w.pnleo->dgd->setFocus();
    // On the list Ctrl+D copies the translation, Ctrl+E both words and Ctrl+C the headword, as the
    // order of the three texts shows.
    QTest::keyClick(w.pnleo->dgd, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(w.pnleo->dgd, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(w.pnleo->dgd, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_services->clipboard, (QStringList{u"kot"_s, u"kato = kot"_s, u"kato"_s}));
    w.pnleo->edtWord->setFocus();
    // With the focus in the word field the same keys must not copy from the list, so the count
    // stays at three.
    QTest::keyClick(w.pnleo->edtWord, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(w.pnleo->edtWord, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_services->clipboard.size(), 3);
}

// Creates a QApplication, which widgets need; the guiless variant would start without one.
QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
