#include "dictfixture.h"
#include "fakedesktopservices.h"

#include "app/commentcodes.h"
#include "app/desktopservices.h"
#include "app/sidepanel.h"
#include "app/tfrmtremvik.h"
#include "compiler/generator.h"
#include "format/commentvocabulary.h"
#include "lookup/entrylayout.h"
#include "notebooks/tfrmnotebook.h"
#include "widgets/drawgrid.h"
#include "widgets/fonts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Side)

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void controlsCarryNamesHintsAndTags();
    void menusHoldTheirItemsInOrder();
    void captionAndStatusFromTheDictionary();
    void designLayoutBothPanels();
    void designLayoutOnePanel_data();
    void designLayoutOnePanel();
    void oddRemainderIsDropped();
    void sameViewButtonChangesNothing();
    void minimumSizeHolds();
    void startupSizeRule_data();
    void startupSizeRule();
    void keepRowVisible_data();
    void keepRowVisible();
    void reloadPutsGridsOnFirstEntry();
    void loadFailureShowsOneMessage();
    void notebookButtonsShowTheirNotebook();
    void messageBoxesShowPlainText();
    void messageBoxButtonsSpeakTheSidesLanguage_data();
    void messageBoxButtonsSpeakTheSidesLanguage();
    void openerThatFailsIsReported_data();
    void openerThatFailsIsReported();
    void rowsThatFitAreTheWholeRowsShown_data();
    void rowsThatFitAreTheWholeRowsShown();
    void lastEntryIsShownWhole();
    void minimumSizeHoldsAgainstThePlatform();
    void oneFontDrawsEveryLetter();
    void updateLabelsFitTheirTexts();
    void messageBoxesLeaveRoomForTheTitle();
    void buttonsByTheirHintsFieldsByTheirLabels();
    void separatorsAreShownAlikeEverywhere();
    void everyWayIntoAModeSearchesAsItsClick_data();
    void everyWayIntoAModeSearchesAsItsClick();
    void searchButtonHintsNameTheOtherWays();
    void aScreenReaderSeesNamesRolesAndTheCurrentRow();
    void listIsReadableOnADarkTheme();
    void exampleServerIsSaidAtOnce_data();
    void exampleServerIsSaidAtOnce();
    void exampleNamesAreKnown();
    void codesAreExplainedUnderTheMouse();
    void statusCountsAreExplained();

private:
    void open(const Dictionary &dict);
    QTemporaryDir *m_dir = nullptr;
    FakeDesktopServices *m_services = nullptr;
    TfrmTremvik *m_window = nullptr;
};

void TestMainWindow::init()
{
    m_dir = new QTemporaryDir;
    m_services = new FakeDesktopServices;
    open(fixture::sampleDictionary());
}

void TestMainWindow::cleanup()
{
    delete m_window;
    delete m_services;
    delete m_dir;
    m_window = nullptr;
}

void TestMainWindow::open(const Dictionary &dict)
{
    delete m_window;
    QDir(m_dir->path()).mkpath(u"nv"_s);
    fixture::writeDictionary(m_dir->filePath(u"nv"_s), dict);
    m_window = new TfrmTremvik(*m_services, m_dir->filePath(u"nv"_s));
    QVERIFY(m_window->isLoaded());
    m_window->resize(TfrmTremvik::DesignClientWidth, TfrmTremvik::DesignClientHeight);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->resize(TfrmTremvik::DesignClientWidth, TfrmTremvik::DesignClientHeight);
    m_window->FormResize();
}

void TestMainWindow::controlsCarryNamesHintsAndTags()
{
    struct Expect {
        const char *name;
        QString hint;
        int tag;
    };
    const Expect expected[] = {
        {"edtplWord", u"Wpisz hasło do wyszukania"_s, 1},
        {"edteoPhrase", u"Enskribu frazon por trovi"_s, 0},
        {"sbtplAll", u"Zapisz do notatnika wszystkie wystąpienia frazy"_s, 1},
        {"sbteoAll", u"Enskribu en la noticlibron ĉiujn aperojn de la frazo"_s, 0},
        {"sbtplBoth", u"Oba słowniki w oknie"_s, 1},
        {"sbteoEsperanto", u"Nur esperanta vortaro en la fenestro"_s, 2},
        {"sbtplPolish", u"Tylko słownik polski w oknie"_s, 0},
        {"sbteoClipboard3", u"Enpoŝigu kaj la varton kaj ĝian tradukon"_s, 0},
        {"sbtplSynchro", u"Zsynchronizuj słownik esperancki"_s, 1},
        {"sbtplLetter", u"Wyślij list do autora"_s, 0},
        {"sbteoInternet", u"Elŝutu la vortarojn el Interreto"_s, 0},
        {"sbtplInternet", u"Pobierz słowniki z Internetu"_s, 1},
    };
    for (const Expect &e : expected) {
        auto *w = m_window->findChild<QWidget *>(QLatin1StringView(e.name));
        QVERIFY2(w, e.name);
        // Search buttons add a line on their modes below the hint.
        QCOMPARE(w->toolTip().section(u'\n', 0, 0), e.hint);
        QCOMPARE(tagOf(w), e.tag);
    }
    QCOMPARE(m_window->pnleo->gbxSearch->title(), u"Serĉo"_s);
    QCOMPARE(m_window->pnlpl->gbxClipboard->title(), u"Schowek"_s);
    QCOMPARE(m_window->pnleo->lblWord->text(), u"Vorto:"_s);
    QCOMPARE(m_window->pnlpl->lblInternet->text(), u"..."_s);
    QCOMPARE(tagOf(m_window->pnlpl->dgd), 1);
    QCOMPARE(tagOf(m_window->pnleo->dgd), 0);
    QCOMPARE(m_window->pnlpl->findChildren<QToolButton *>().size(), 14);
    QCOMPARE(m_window->pnleo->findChildren<QToolButton *>().size(), 14);
}

void TestMainWindow::menusHoldTheirItemsInOrder()
{
    const auto describe = [](QMenu *menu) {
        QStringList items;
        for (QAction *a : menu->actions())
            items << a->objectName() + u'|' + a->text() + u'|' +
                         a->shortcut().toString(QKeySequence::PortableText);
        return items;
    };
    QCOMPARE(
        describe(m_window->pnlpl->pmn),
        (QStringList{u"mitplCopy1|Kopiuj hasło|Ctrl+C"_s, u"mitplCopy2|Kopiuj tłumaczenie|Ctrl+D"_s,
                     u"mitplCopy3|Kopiuj hasło z tłumaczeniem|Ctrl+E"_s, u"N1||"_s,
                     u"mitplSynchro|Synchronizuj słownik esperancki|Ctrl+Q"_s, u"N2||"_s,
                     u"mitplBack|Szukaj wstecz|Shift+F3"_s, u"mitplForward|Szukaj naprzód|F3"_s,
                     u"N5||"_s, u"mitplInflection|Odmiana wyrazu|F6"_s,
                     u"mitplSpeak|Wymów wyraz|F7"_s}));
    QCOMPARE(
        describe(m_window->pnleo->pmn),
        (QStringList{
            u"miteoCopy1|Enpoŝigu vorton|Ctrl+C"_s, u"miteoCopy2|Enpoŝigu tradukon|Ctrl+D"_s,
            u"miteoCopy3|Enpoŝigu vorton kun ĝia traduko|Ctrl+E"_s, u"N3||"_s,
            u"Sinkronigulapolanvortaron1|Sinkronigu la polan vortaron|Ctrl+Q"_s, u"N4||"_s,
            u"miteoBack|Trovu reen|Shift+F3"_s, u"miteoForward|Trovu antaŭen|F3"_s, u"N6||"_s,
            u"miteoInflection|Formoj de la vorto|F6"_s, u"miteoSpeak|Prononcu la vorton|F7"_s}));
    QCOMPARE(tagOf(m_window->pnlpl->mitBack), 1);
    QCOMPARE(tagOf(m_window->pnleo->mitForward), 0);
}

void TestMainWindow::captionAndStatusFromTheDictionary()
{
    QCOMPARE(m_window->windowTitle(), u"Tremvik test"_s);
    // 5 entries a side over 4 Polish and 5 Esperanto lines.
    QCOMPARE(m_window->statusText(), u" Słownik pl-eo: 5/4 Vortaro eo-pl: 5/5"_s);
    m_window->pnlpl->sbtPolish->click();
    QCOMPARE(m_window->statusText(), u" Słownik pl-eo: 5/4"_s);
    m_window->pnleo->sbtEsperanto->click();
    QCOMPARE(m_window->statusText(), u" Vortaro eo-pl: 5/5"_s);
    QCOMPARE(m_window->pnlpl->dgd->rowCount(), 5);
}

void TestMainWindow::designLayoutBothPanels()
{
    TfrmTremvik &w = *m_window;
    QCOMPARE(w.size(), QSize(590, 419));
    QCOMPARE(w.pnlpl->geometry(), QRect(5, 8, 574, 188));
    QCOMPARE(w.pnleo->geometry(), QRect(5, 204, 574, 188));
    QCOMPARE(w.pnlpl->dgd->size(), QSize(558, 118));
    QCOMPARE(w.pnleo->dgd->size(), QSize(558, 118));
    QCOMPARE(w.pnlpl->dgd->colWidth(), 536);
    QCOMPARE(w.pnleo->dgd->colWidth(), 536);
    QCOMPARE(w.pnlpl->gbxInternet->x(), 465);
    QCOMPARE(w.pnlpl->gbxClipboard->x(), 360);
    QCOMPARE(w.pnlpl->gbxView->x(), 279);
    QCOMPARE(w.pnlpl->gbxSearch->x(), 151);
    QCOMPARE(w.pnleo->gbxInternet->x(), 465);
    QCOMPARE(w.pnleo->gbxSearch->x(), 151);
    for (QLineEdit *e :
         {w.pnlpl->edtWord, w.pnlpl->edtPhrase, w.pnleo->edtWord, w.pnleo->edtPhrase})
        QCOMPARE(e->width(), 100);
    QCOMPARE(w.sbrMsg->geometry(), QRect(0, 400, 590, 19));
    QVERIFY(w.pnlpl->isVisible() && w.pnleo->isVisible());
    QCOMPARE(w.pnlpl->dgd->fullRowsInView(), 5);
}

void TestMainWindow::designLayoutOnePanel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("polishShown");
    QTest::newRow("mode 0") << u"sbtplPolish"_s << true;
    QTest::newRow("mode 2") << u"sbtplEsperanto"_s << false;
}

void TestMainWindow::designLayoutOnePanel()
{
    QFETCH(QString, button);
    QFETCH(bool, polishShown);
    m_window->findChild<QToolButton *>(button)->click();
    TfrmTremvik &w = *m_window;
    QCOMPARE(w.pnlpl->geometry(), QRect(5, 8, 574, 384));
    QCOMPARE(w.pnleo->geometry(), QRect(5, 8, 574, 384));
    QCOMPARE(w.pnlpl->dgd->height(), 314);
    QCOMPARE(w.pnleo->dgd->height(), 314);
    QCOMPARE(w.pnlpl->isVisible(), polishShown);
    QCOMPARE(w.pnleo->isVisible(), !polishShown);
    // Back to both from the panel that is shown.
    (polishShown ? w.pnlpl->sbtBoth : w.pnleo->sbtBoth)->click();
    QCOMPARE(w.pnleo->geometry(), QRect(5, 204, 574, 188));
    QVERIFY(w.pnlpl->isVisible() && w.pnleo->isVisible());
}

void TestMainWindow::oddRemainderIsDropped()
{
    m_window->resize(590, 420);
    QCOMPARE(m_window->pnlpl->height(), 188);
    QCOMPARE(m_window->pnleo->y(), 204);
}

void TestMainWindow::sameViewButtonChangesNothing()
{
    m_window->sbrMsg->setText(u" Hasło nie znalezione"_s);
    m_window->pnleo->sbtBoth->click();
    QCOMPARE(m_window->statusText(), u" Hasło nie znalezione"_s);
    QCOMPARE(m_window->viewMode(), 1);
    m_window->pnleo->sbtEsperanto->click(); // a change of mode rewrites it
    QCOMPARE(m_window->statusText(), u" Vortaro eo-pl: 5/5"_s);
}

void TestMainWindow::minimumSizeHolds()
{
    // The recorded minimum is the outer size: the design client area and the frame.
    const QSize frame = m_window->frameGeometry().size() - m_window->size();
    QCOMPARE(m_window->minimumFormSize(), QSize(590, 419) + frame);
    QCOMPARE(m_window->minimumSize(), QSize(590, 419));
    m_window->resize(300, 200);
    QCOMPARE(m_window->size(), QSize(590, 419));
    m_window->resize(800, 300);
    QCOMPARE(m_window->size(), QSize(800, 419));
    QCOMPARE(m_window->pnlpl->width(), 784);
}

void TestMainWindow::startupSizeRule_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(960, 720);
    QTest::newRow("half not wider") << QSize(1180, 1080) << QSize(590, 720);
    QTest::newRow("small screen") << QSize(1024, 600) << QSize(590, 419);
    QTest::newRow("height 1000 truncates") << QSize(1920, 1000) << QSize(960, 666);
}

void TestMainWindow::startupSizeRule()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, expected);
    QCOMPARE(TfrmTremvik::startupSize(screen, QSize(590, 419)), expected);
}

void TestMainWindow::keepRowVisible_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("expectedTop");
    QTest::newRow("last screenful full") << 1000 << 998 << 998 << 995;
    QTest::newRow("row above the view") << 1000 << 12 << 40 << 12;
    QTest::newRow("visible, full page below") << 1000 << 42 << 40 << 40;
    QTest::newRow("fewer rows than fit") << 3 << 2 << 2 << 0;
}

void TestMainWindow::keepRowVisible()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(int, top);
    QFETCH(int, expectedTop);
    open(buildDictionary(generateSourceRows(rows, 3), u"many"_s));
    DrawGrid *grid = m_window->pnlpl->dgd;
    QCOMPARE(grid->fullRowsInView(), 5);
    grid->setRow(row);
    grid->setTopRow(top);
    QCOMPARE(grid->topRow(), std::min(top, std::max(0, rows - 5)));
    grid->keepRowVisible();
    QCOMPARE(grid->topRow(), expectedTop);
    QCOMPARE(grid->row(), row);
}

void TestMainWindow::reloadPutsGridsOnFirstEntry()
{
    m_window->pnlpl->dgd->setRow(3);
    m_window->pnleo->dgd->setRow(4);
    m_window->pnlpl->sbtPolish->click();
    QVERIFY(m_window->loadDictionaries());
    QCOMPARE(m_window->pnlpl->dgd->row(), 0);
    QCOMPARE(m_window->pnlpl->dgd->topRow(), 0);
    QCOMPARE(m_window->pnleo->dgd->row(), 0);
    QCOMPARE(m_window->viewMode(), 0);
    QCOMPARE(m_window->statusText(), u" Słownik pl-eo: 5/4"_s);
    QVERIFY(m_services->messages.isEmpty());
}

void TestMainWindow::loadFailureShowsOneMessage()
{
    QFile::remove(m_dir->filePath(u"nv/teo.bin"_s));
    FakeDesktopServices services;
    TfrmTremvik broken(services, m_dir->filePath(u"nv"_s));
    QVERIFY(!broken.isLoaded());
    QVERIFY(!broken.isVisible());
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].title, u"Błąd!!!"_s);
    QCOMPARE(services.messages[0].text,
             u"Aplikacja nie może załadować słowników.\nPrzeinstaluj Tremvik!"_s);
    QCOMPARE(services.exitCodes, QList<int>{1});

    // A reload that fails ends the program the same way.
    QVERIFY(!m_window->loadDictionaries());
    QCOMPARE(m_services->exitCodes, QList<int>{1});
}

void TestMainWindow::notebookButtonsShowTheirNotebook()
{
    TfrmNotebook *pl = m_window->notebook(Side::pl);
    TfrmNotebook *eo = m_window->notebook(Side::eo);
    QCOMPARE(pl->objectName(), u"frmplNotebook"_s);
    QVERIFY(!pl->isVisible() && !eo->isVisible());
    m_window->pnleo->sbtNotebook->click();
    QVERIFY(eo->isVisible());
    QVERIFY(!pl->isVisible());
    m_window->pnlpl->sbtNotebook->click();
    QVERIFY(pl->isVisible());
    QCOMPARE(pl->windowTitle(), u"Notatnik"_s);
    QCOMPARE(eo->windowTitle(), u"Noticlibro"_s);
}

// Entry texts and the server's identification go into message boxes: markup in them
// must show as it is.
void TestMainWindow::messageBoxesShowPlainText()
{
    const auto box =
        makeMessageBox(nullptr, u"Hasło"_s, u"<b>dom</b> : domo\n(U)"_s, QMessageBox::Ok, Side::pl);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->text(), u"<b>dom</b> : domo\n(U)"_s);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    QCOMPARE(box->windowTitle(), u"Hasło"_s);
}

void TestMainWindow::messageBoxButtonsSpeakTheSidesLanguage_data()
{
    QTest::addColumn<Side>("language");
    QTest::addColumn<QStringList>("captions"); // Yes, No, OK
    QTest::newRow("pl") << Side::pl << QStringList{u"Tak"_s, u"Nie"_s, u"OK"_s};
    QTest::newRow("eo") << Side::eo << QStringList{u"Jes"_s, u"Ne"_s, u"Bone"_s};
}

void TestMainWindow::messageBoxButtonsSpeakTheSidesLanguage()
{
    QFETCH(Side, language);
    QFETCH(QStringList, captions);
    const auto question =
        makeMessageBox(nullptr, u"t"_s, u"x"_s, QMessageBox::Yes | QMessageBox::No, language);
    QCOMPARE(question->button(QMessageBox::Yes)->text(), captions[0]);
    QCOMPARE(question->button(QMessageBox::No)->text(), captions[1]);
    const auto message = makeMessageBox(nullptr, u"t"_s, u"x"_s, QMessageBox::Ok, language);
    QCOMPARE(message->button(QMessageBox::Ok)->text(), captions[2]);
    QCOMPARE(message->buttons().size(), 1);
}

void TestMainWindow::openerThatFailsIsReported_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no program for the address") << 3;
    QTest::newRow("a program took it") << 0;
}

// The desktop's opener is watched: its exit code tells whether anything took the address.
void TestMainWindow::openerThatFailsIsReported()
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    QSKIP("xdg-open is the opener on Linux only");
#else
    QFETCH(int, exitCode);
    QTemporaryDir bin;
    const QString opener = bin.filePath(u"xdg-open"_s);
    QFile script(opener);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(u"#!/bin/sh\nprintf '%s' \"$1\" > \"%1/arg\"\nexit %2\n"_s.arg(bin.path())
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    int failures = 0;
    SystemDesktopServices().openUrl(u"mailto:a@b.example ?Subject=Tremvik3"_s,
                                    [&failures] { ++failures; });
    qputenv("PATH", path);
    QTRY_VERIFY(QFile::exists(bin.filePath(u"arg"_s)));
    QTRY_COMPARE(failures, exitCode == 0 ? 0 : 1);
    QTest::qWait(100); // and no second report
    QCOMPARE(failures, exitCode == 0 ? 0 : 1);
    QFile arg(bin.filePath(u"arg"_s));
    QVERIFY(arg.open(QIODevice::ReadOnly));
    QCOMPARE(arg.readAll(), QByteArray("mailto:a@b.example%20?Subject=Tremvik3"));
#endif
}

void TestMainWindow::rowsThatFitAreTheWholeRowsShown_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected"); // -1: only the geometric check
    QTest::newRow("design height") << 118 << 5;
    QTest::newRow("200") << 200 << -1;
    QTest::newRow("314, one panel") << 314 << -1;
    QTest::newRow("561, one panel at 800x666") << 561 << 24;
    QTest::newRow("1000") << 1000 << -1;
}

void TestMainWindow::rowsThatFitAreTheWholeRowsShown()
{
    QFETCH(int, height);
    QFETCH(int, expected);
    open(buildDictionary(generateSourceRows(1000, 3), u"many"_s));
    DrawGrid *grid = m_window->pnlpl->dgd;
    grid->resize(grid->width(), height);
    const int rows = grid->fullRowsInView();
    if (expected >= 0)
        QCOMPARE(rows, expected);
    // Row rows - 1 is drawn whole inside the viewport, row rows is not.
    const int viewportHeight = grid->viewport()->height();
    QVERIFY(grid->cellRect(rows - 1).bottom() < viewportHeight);
    QVERIFY(grid->cellRect(rows).bottom() >= viewportHeight);
}

// Looking up the last entry with one panel at 800 x 666 shows its row whole.
void TestMainWindow::lastEntryIsShownWhole()
{
    open(buildDictionary(generateSourceRows(1000, 3), u"many"_s));
    m_window->resize(800, 666);
    m_window->pnlpl->sbtPolish->click();
    DrawGrid *grid = m_window->pnlpl->dgd;
    const Dictionary &d = *m_window->dictionary();
    m_window->pnlpl->edtWord->setText(d.headword(Side::pl, d.entryCount(Side::pl) - 1).toString());
    QVERIFY(grid->row() >= grid->rowCount() - 3); // the first entry of the last headword
    // The last screenful is shown full: the selected row and the last row, both whole.
    for (int row : {grid->row(), grid->rowCount() - 1}) {
        const QRect cell = grid->cellRect(row);
        QVERIFY(cell.top() >= 0);
        QVERIFY2(cell.bottom() < grid->viewport()->height(),
                 qPrintable(u"row %1 ends at %2 of %3"_s.arg(row)
                                .arg(cell.bottom())
                                .arg(grid->viewport()->height())));
    }
}

// Without a window manager nothing stops the platform from setting any size.
void TestMainWindow::minimumSizeHoldsAgainstThePlatform()
{
    m_window->windowHandle()->resize(400, 300);
    QTRY_COMPARE(m_window->size(), QSize(590, 419));
    QCOMPARE(m_window->pnlpl->edtWord->width(), 100); // laid out at the design size again
    QCOMPARE(m_window->pnleo->geometry(), QRect(5, 204, 574, 188));
}

// No Esperanto or Polish letter may come from a fallback font of another size and weight.
void TestMainWindow::oneFontDrawsEveryLetter()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_window->pnlpl->dgd, m_window->pnleo->edtWord, m_window->notebook(Side::eo)}) {
        const QRawFont raw = QRawFont::fromFont(widget->font());
        QVERIFY(raw.isValid());
        for (const QChar letter : polishAndEsperantoLetters())
            QVERIFY2(raw.supportsCharacter(letter),
                     qPrintable(raw.familyName() + u" lacks "_s + letter));
    }
}

void TestMainWindow::updateLabelsFitTheirTexts()
{
    const QList<QWidget *> fixed{m_window->pnlpl->sbtInternet, m_window->pnlpl->sbtLetter,
                                 m_window->pnleo->sbtInternet, m_window->pnleo->sbtLetter};
    QList<QRect> before;
    for (QWidget *w : fixed)
        before << w->geometry();
    const QPoint plAt = m_window->pnlpl->lblInternet->pos();
    for (int state = 0; state <= int(UpdateState::Failed); ++state) {
        m_window->showUpdateState(UpdateState(state));
        for (QLabel *label : {m_window->pnlpl->lblInternet, m_window->pnleo->lblInternet}) {
            // The whole text is shown, and inside its group box.
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
            QVERIFY2(label->x() + label->fontMetrics().horizontalAdvance(label->text()) <=
                         label->parentWidget()->width(),
                     qPrintable(label->text()));
        }
        QCOMPARE(m_window->pnlpl->lblInternet->pos(), plAt);
    }
    for (int i = 0; i < fixed.size(); ++i)
        QCOMPARE(fixed[i]->geometry(), before[i]);
}

void TestMainWindow::messageBoxesLeaveRoomForTheTitle()
{
    for (const QString &title : {u"Hasło"_s, u"Vorto"_s}) {
        const auto box = makeMessageBox(nullptr, title, u"a : b"_s, QMessageBox::Ok, Side::eo);
        box->show();
        QVERIFY(box->width() >= messageBoxMinimumWidth(title, box->font()));
        QVERIFY(messageBoxMinimumWidth(title, box->font()) >
                box->fontMetrics().horizontalAdvance(title) + 100);
    }
}

void TestMainWindow::buttonsByTheirHintsFieldsByTheirLabels()
{
    const auto controls = m_window->findChildren<QWidget *>();
    int named = 0;
    for (QWidget *control : controls) {
        if (!qobject_cast<QToolButton *>(control) && !qobject_cast<QLineEdit *>(control))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
        const QString hint = control->toolTip().section(u'\n', 0, 0);
        if (auto *field = qobject_cast<QLineEdit *>(control)) {
            // A field is named by its label and described by its hint.
            const SidePanel *c =
                m_window->panel(field->property("Tag").toInt() ? Side::pl : Side::eo);
            QCOMPARE(accessible->text(QAccessible::Name),
                     (field == c->edtWord ? c->lblWord : c->lblPhrase)->text());
            QCOMPARE(accessible->text(QAccessible::Description), hint);
        } else {
            QCOMPARE(accessible->text(QAccessible::Name), hint);
        }
        ++named;
    }
    // Per panel 14 buttons and 2 fields; each notebook 3 (save, export, delete).
    QCOMPARE(named, 2 * (14 + 2) + 2 * 3);
}

// A line separator inside an entry is one visible mark in the list, the entry box, the
// notebook and the clipboard, and each stays the one line its format needs.
void TestMainWindow::separatorsAreShownAlikeEverywhere()
{
    open(buildDictionary({{u"linia\u2028druga"_s, u"unu\u2029du"_s, u"U"_s, {}}}, u"sep"_s));
    const Dictionary &d = *m_window->dictionary();
    const auto runs = layoutEntryRow(true, 0, d.headword(Side::pl, 0), d.translation(Side::pl, 0),
                                     d.comment(Side::pl, 0),
                                     [](QStringView text, int) { return int(text.size()) * 8; });
    QCOMPARE(runs[1].text, u"linia↵druga"_s);
    QCOMPARE(runs[2].text, u"unu↵du"_s);

    m_window->pnlpl->sbtClipboard3->click();
    QCOMPARE(m_services->clipboard, QStringList{u"linia↵druga = unu↵du"_s});

    QTest::mouseDClick(m_window->pnlpl->dgd->viewport(), Qt::LeftButton, {},
                       m_window->pnlpl->dgd->cellRect(0).center());
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text, u"linia↵druga : unu↵du\n(U)"_s);

    m_window->pnlpl->edtPhrase->setText(u"linia"_s);
    QTest::mousePress(m_window->pnlpl->sbtAll, Qt::LeftButton);
    TfrmNotebook *notebook = m_window->notebook(Side::pl);
    QTRY_COMPARE(notebook->text(), u"linia↵druga : unu↵du (U)"_s);
    QCOMPARE(notebook->lineCount(), 1);
}

void TestMainWindow::everyWayIntoAModeSearchesAsItsClick_data()
{
    QTest::addColumn<int>("button"); // first, previous, next, all
    QTest::addColumn<int>("mode");   // whole text, Shift, Ctrl, Alt
    QTest::addColumn<bool>("polish");
    const char *buttons[] = {"first", "previous", "next", "all"};
    const char *modes[] = {"plain", "Shift", "Ctrl", "Alt"};
    for (int b = 0; b < 4; ++b) {
        for (int m = 0; m < 4; ++m) {
            QTest::addRow("%s %s pl", buttons[b], modes[m]) << b << m << true;
            QTest::addRow("%s %s eo", buttons[b], modes[m]) << b << m << false;
        }
    }
}

// The modifier clicks stay, and the mode menus reached by Ctrl+digit and by the phrase
// field's own menu run the same search: the same row, status line and notebook.
void TestMainWindow::everyWayIntoAModeSearchesAsItsClick()
{
    QFETCH(int, button);
    QFETCH(int, mode);
    QFETCH(bool, polish);
    const Side side = polish ? Side::pl : Side::eo;
    SidePanel *c = m_window->panel(side);
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier, Qt::AltModifier};
    // On the sample, "dom kot" / "domo kato" as one phrase or as all phrases is in no
    // entry, as any phrase in two entries and as none in three.
    c->edtPhrase->setText(polish ? u"dom kot"_s : u"domo kato"_s);
    struct Outcome {
        bool finished; // an all command still running would compare too early
        int row;
        QString status, notebook;
        bool operator==(const Outcome &) const = default;
    };
    TfrmNotebook *notebook = m_window->notebook(side);
    const auto reset = [&] {
        const int start = button == 1 ? c->dgd->rowCount() - 1 : 0; // previous starts at the end
        c->dgd->setRow(start);
        m_window->showStatusCounts();
        notebook->sbtDeleteClick();
    };
    const auto outcome = [&] {
        const bool finished = QTest::qWaitFor([this] { return !m_window->isAllCommandRunning(); });
        return Outcome{finished, c->dgd->row(), m_window->statusText(), notebook->text()};
    };

    reset();
    const QString counts = m_window->statusText();
    QTest::mousePress(c->searchButtons()[std::size_t(button)], Qt::LeftButton, modifiers[mode]);
    const Outcome clicked = outcome();
    const bool finds = mode >= 2;
    if (button == 3)
        QCOMPARE(!clicked.notebook.isEmpty(), finds);
    else
        QCOMPARE(clicked.status == counts, finds); // a miss writes its message

    // Ctrl+digit in the phrase field, then the item's digit.
    reset();
    c->edtPhrase->setFocus();
    QTest::keyClick(c->edtPhrase, Qt::Key(Qt::Key_1 + button), Qt::ControlModifier);
    QMenu *modes = c->pmnModes[std::size_t(button)];
    QTRY_VERIFY(modes->isVisible());
    QTest::keyClick(modes, Qt::Key(Qt::Key_1 + mode));
    QTRY_VERIFY(!modes->isVisible());
    QCOMPARE(outcome(), clicked);

    // The phrase field's context menu holds the same menus.
    reset();
    Q_EMIT c->edtPhrase->customContextMenuRequested(QPoint(2, 2));
    auto *fieldMenu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(fieldMenu);
    QVERIFY(fieldMenu->actions().contains(modes->menuAction()));
    fieldMenu->close();
    modes->actions()[mode]->trigger();
    QCOMPARE(outcome(), clicked);
}

void TestMainWindow::searchButtonHintsNameTheOtherWays()
{
    QCOMPARE(m_window->pnlpl->sbtNext->toolTip(),
             u"Znajdź następne wystąpienie frazy\n"
             u"Shift: wszystkie frazy, Ctrl: którakolwiek, Alt: żadna.\n"
             u"Tryby także w polu „Fraza:”: Ctrl+3 albo menu kontekstowe."_s);
    QCOMPARE(m_window->pnleo->pmnModes[3]->title(),
             u"Enskribu en la noticlibron ĉiujn aperojn de la frazo\tCtrl+4"_s);
    QStringList items;
    for (QAction *item : m_window->pnleo->pmnModes[0]->actions())
        items << item->text();
    QCOMPARE(items,
             (QStringList{u"&1 La tuta frazo"_s, u"&2 Ĉiuj frazoj (Shift)"_s,
                          u"&3 Iu ajn el la frazoj (Ctrl)"_s, u"&4 Neniu el la frazoj (Alt)"_s}));
}

void TestMainWindow::aScreenReaderSeesNamesRolesAndTheCurrentRow()
{
    const auto face = [](QObject *object) { return QAccessible::queryAccessibleInterface(object); };
    QAccessibleInterface *window = face(m_window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Tremvik test"_s);
    QCOMPARE(face(m_window->notebook(Side::eo))->role(), QAccessible::Window);
    QCOMPARE(face(m_window->pnlpl)->text(QAccessible::Name), u"Słownik polsko-esperancki"_s);
    QCOMPARE(face(m_window->pnleo)->text(QAccessible::Name), u"Esperanta-pola vortaro"_s);
    QCOMPARE(face(m_window->pnleo->lblInternet)->text(QAccessible::Name), u"Stato de ĝisdatigo"_s);
    m_window->showUpdateState(UpdateState::Current);
    QCOMPARE(face(m_window->pnlpl->lblInternet)->text(QAccessible::Name),
             u"Stan aktualizacji: Aktualne"_s);

    // The list: one item per entry, read as its text, the current row selected.
    DrawGrid *grid = m_window->pnlpl->dgd;
    QAccessibleInterface *list = face(grid);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), u"Lista haseł"_s);
    QCOMPARE(list->childCount(), 5);
    QAccessibleInterface *item = list->child(0);
    QCOMPARE(item->role(), QAccessible::ListItem);
    QCOMPARE(item->text(QAccessible::Name), u"dom : domo (U)"_s);
    QCOMPARE(list->indexOfChild(item), 0);
    QVERIFY(item->state().selected);
    QCOMPARE(item->parent(), list);

    // The lookup moves the row; the list's focus item follows it. (Qt passes the events
    // that announce it on only while a screen reader listens.)
    m_window->pnlpl->edtWord->setFocus();
    QTest::keyClicks(m_window->pnlpl->edtWord, u"kot"_s);
    QCOMPARE(grid->row(), 3);
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QAccessibleInterface *current = list->focusChild();
    QVERIFY(current);
    QCOMPARE(current->text(QAccessible::Name), u"kot : kato"_s);
    QVERIFY(current->state().selected && current->state().focused);
    QVERIFY(!item->state().selected);
}

// On a dark theme the rows keep the light background their colours were chosen for, the
// empty part of the list too; the rest of the window follows the theme.
void TestMainWindow::listIsReadableOnADarkTheme()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Mid, QColor(70, 70, 70));
    m_window->setPalette(dark);
    m_window->resize(TfrmTremvik::DesignClientWidth, 700); // room below the five rows
    m_window->FormResize();
    DrawGrid *list = m_window->grid(Side::pl);
    list->setRow(1);
    const QImage shot = list->viewport()->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("TREMVIK_SCREENSHOT_DIR"))
        m_window->grab().save(qEnvironmentVariable("TREMVIK_SCREENSHOT_DIR") + u"/dark.png"_s);
    const QRect row0 = list->cellRect(0);
    QCOMPARE(shot.pixelColor(row0.left() + 2, row0.top() + 1), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(2, shot.height() - 2), QColor(Qt::white)); // below the rows
    QCOMPARE(shot.pixelColor(list->cellRect(1).left() + 2, list->cellRect(1).top() + 1),
             QColor(192, 192, 192)); // the selected row
    // The headword "dom" is drawn black on it.
    int darkest = 255;
    for (int x = 48; x < 90; ++x)
        for (int y = row0.top(); y < row0.bottom(); ++y)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));
    // The fields keep the theme's dark base.
    QCOMPARE(m_window->pnlpl->edtWord->palette().color(QPalette::Base), QColor(25, 25, 25));
    // A light theme's own background is kept.
    QPalette light = dark;
    light.setColor(QPalette::Base, QColor(250, 250, 245));
    m_window->setPalette(light);
    QCOMPARE(list->rowBackground(), QColor(250, 250, 245));
    QCOMPARE(list->viewport()->grab().toImage().pixelColor(2, shot.height() - 2),
             QColor(250, 250, 245));
}

void TestMainWindow::exampleServerIsSaidAtOnce_data()
{
    QTest::addColumn<Side>("side");
    QTest::newRow("pl") << Side::pl;
    QTest::newRow("eo") << Side::eo;
}

// A build without a server of its own says so instead of trying, in the side's language.
void TestMainWindow::exampleServerIsSaidAtOnce()
{
    QFETCH(Side, side);
    m_window->setServerBase(u"https://tremvik.example.org/esp/util/tremvik/"_s);
    m_window->setAuthorMail(u"autor@tremvik.example.org"_s);
    m_window->panel(side)->sbtInternet->click();
    QCOMPARE(m_window->pnlpl->lblInternet->text(), u"Brak serwera"_s);
    QCOMPARE(m_window->pnleo->lblInternet->text(), u"Sen servilo"_s);
    QCOMPARE(m_window->statusText(), noServerText(side, u"tremvik.example.org"_s));
    QVERIFY(m_window->statusText().startsWith(side == Side::pl ? u" Ta wersja"_s
                                                               : u" Ĉi tiu versio"_s));
    QVERIFY(m_window->pnlpl->sbtInternet->isEnabled());
    m_window->panel(side)->sbtLetter->click();
    QVERIFY(m_services->openedUrls.isEmpty());
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].language, side);
    QCOMPARE(m_services->messages[0].title, noAuthorTitle(side));
    QVERIFY(m_services->messages[0].text.contains(u"autor@tremvik.example.org"_s));
}

void TestMainWindow::exampleNamesAreKnown()
{
    for (const QString &base : {u"https://tremvik.example.org/esp/util/tremvik/"_s,
                                u"https://EXAMPLE.com./x/"_s, u"https://serwer.invalid/"_s})
        QVERIFY2(isPlaceholderServer(base), qPrintable(base));
    for (const QString &base : {u"https://dictionaries.tremvik.pl/esp/util/tremvik/"_s,
                                u"https://localhost:4433/"_s, u"https://notexample.org/"_s})
        QVERIFY2(!isPlaceholderServer(base), qPrintable(base));
    QVERIFY(isPlaceholderMail(u"autor@tremvik.example.org"_s));
    QVERIFY(!isPlaceholderMail(u"autor@tremvik.pl"_s));
}

// Moving along a row from the translation's column on, the tips met in turn.
static QStringList tipsAlong(const DrawGrid *list, int row)
{
    QStringList tips;
    for (int x = 0; x < 2000; ++x) {
        const QString tip = list->rowToolTip(row, x);
        if (!tip.isEmpty() && (tips.isEmpty() || tips.last() != tip))
            tips << tip;
    }
    return tips;
}

void TestMainWindow::codesAreExplainedUnderTheMouse()
{
    open(buildDictionary(
        std::vector<SourceRow>{{u"bawić się"_s, u"ludi"_s, u"P/kun U bot. zool. rzadko"_s, {}},
                               {u"kot"_s, u"kato"_s, u"P bot. dom"_s, {}},
                               {u"pies"_s, u"hundo"_s, {}, {}}},
        u"Tremvik test"_s));
    const DrawGrid *list = m_window->grid(Side::pl);
    QCOMPARE(tipsAlong(list, 0),
             (QStringList{u"P/kun — czasownik przechodni albo z przyimkiem „kun” / transitiva "
                          u"verbo aŭ kun la prepozicio „kun”"_s,
                          u"U — oznaczenie „U” autora słownika / la signo „U” de la vortaristo"_s,
                          u"bot. — botanika / botaniko"_s, u"zool. — zoologia / zoologio"_s}));
    QCOMPARE(tipsAlong(list, 1), (QStringList{u"P — czasownik przechodni / transitiva verbo"_s,
                                              u"bot. — botanika / botaniko"_s}));
    QVERIFY(tipsAlong(list, 2).isEmpty()); // no comment, nothing to explain
    // Every abbreviation the list recognises is explained.
    for (const CommentCode &code : commentCodes) {
        const QStringView word(code.code.data(), qsizetype(code.code.size()));
        QVERIFY2(commentCodeExplanation(word).startsWith(word + u" — "),
                 qPrintable(word.toString()));
    }
    // The tip shows where the mouse rests.
    int x = 0;
    while (list->rowToolTip(1, x).isEmpty())
        ++x;
    const QPoint at(x + 2, list->cellRect(1).center().y());
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), u"P — czasownik przechodni / transitiva verbo"_s);
}

void TestMainWindow::statusCountsAreExplained()
{
    const QString tip = m_window->sbrMsg->toolTip();
    QVERIFY(tip.contains(u"Słownik pl-eo 5/4: hasła: 5, różne teksty polskie"_s));
    QVERIFY(tip.contains(u"Vortaro eo-pl 5/5: kapvortoj: 5"_s));
    m_window->sbtplPolishClick(2);
    QVERIFY(!m_window->sbrMsg->toolTip().contains(u"pl-eo 5/4"_s));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
