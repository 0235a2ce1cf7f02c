#include "dictfixture.h"
#include "fakedesktopservices.h"

#include "app/desktopservices.h"
#include "app/drawgrid.h"
#include "app/tfrmtremvik.h"
#include "dict/generator.h"
#include "notebooks/tfrmnotebook.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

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
        QCOMPARE(w->toolTip(), e.hint);
        QCOMPARE(tagOf(w), e.tag);
    }
    QCOMPARE(m_window->gbxeoSearch->title(), u"Serĉo"_s);
    QCOMPARE(m_window->gbxplClipboard->title(), u"Schowek"_s);
    QCOMPARE(m_window->lbleoWord->text(), u"Vorto:"_s);
    QCOMPARE(m_window->lblplInternet->text(), u"..."_s);
    QCOMPARE(tagOf(m_window->dgdpl), 1);
    QCOMPARE(tagOf(m_window->dgdeo), 0);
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
        describe(m_window->pmnpl),
        (QStringList{u"mitplCopy1|Kopiuj hasło|Ctrl+C"_s, u"mitplCopy2|Kopiuj tłumaczenie|Ctrl+D"_s,
                     u"mitplCopy3|Kopiuj hasło z tłumaczeniem|Ctrl+E"_s, u"N1||"_s,
                     u"mitplSynchro|Synchronizuj słownik esperancki|Ctrl+Q"_s, u"N2||"_s,
                     u"mitplBack|Szukaj wstecz|Shift+F3"_s, u"mitplForward|Szukaj naprzód|F3"_s}));
    QCOMPARE(describe(m_window->pmneo),
             (QStringList{
                 u"miteoCopy1|Enpoŝigu vorton|Ctrl+C"_s, u"miteoCopy2|Enpoŝigu tradukon|Ctrl+D"_s,
                 u"miteoCopy3|Enpoŝigu vorton kun ĝia traduko|Ctrl+E"_s, u"N3||"_s,
                 u"Sinkronigulapolanvortaron1|Sinkronigu la polan vortaron|Ctrl+Q"_s, u"N4||"_s,
                 u"miteoBack|Trovu reen|Shift+F3"_s, u"miteoForward|Trovu antaŭen|F3"_s}));
    QCOMPARE(tagOf(m_window->mitplBack), 1);
    QCOMPARE(tagOf(m_window->miteoForward), 0);
}

void TestMainWindow::captionAndStatusFromTheDictionary()
{
    QCOMPARE(m_window->windowTitle(), u"Tremvik test"_s);
    // 5 entries a side over 4 Polish and 5 Esperanto lines.
    QCOMPARE(m_window->statusText(), u" Słownik pl-eo: 5/4 Vortaro eo-pl: 5/5"_s);
    m_window->sbtplPolish->click();
    QCOMPARE(m_window->statusText(), u" Słownik pl-eo: 5/4"_s);
    m_window->sbteoEsperanto->click();
    QCOMPARE(m_window->statusText(), u" Vortaro eo-pl: 5/5"_s);
    QCOMPARE(m_window->dgdpl->rowCount(), 5);
}

void TestMainWindow::designLayoutBothPanels()
{
    TfrmTremvik &w = *m_window;
    QCOMPARE(w.size(), QSize(590, 419));
    QCOMPARE(w.pnlpl->geometry(), QRect(5, 8, 574, 188));
    QCOMPARE(w.pnleo->geometry(), QRect(5, 204, 574, 188));
    QCOMPARE(w.dgdpl->size(), QSize(558, 118));
    QCOMPARE(w.dgdeo->size(), QSize(558, 118));
    QCOMPARE(w.dgdpl->colWidth(), 536);
    QCOMPARE(w.dgdeo->colWidth(), 536);
    QCOMPARE(w.gbxplInternet->x(), 465);
    QCOMPARE(w.gbxplClipboard->x(), 360);
    QCOMPARE(w.gbxplView->x(), 279);
    QCOMPARE(w.gbxplSearch->x(), 151);
    QCOMPARE(w.gbxeoInternet->x(), 465);
    QCOMPARE(w.gbxeoSearch->x(), 151);
    for (QLineEdit *e : {w.edtplWord, w.edtplPhrase, w.edteoWord, w.edteoPhrase})
        QCOMPARE(e->width(), 100);
    QCOMPARE(w.sbrMsg->geometry(), QRect(0, 400, 590, 19));
    QVERIFY(w.pnlpl->isVisible() && w.pnleo->isVisible());
    QCOMPARE(TfrmTremvik::rowsThatFit(w.dgdpl), 5);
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
    QCOMPARE(w.dgdpl->height(), 314);
    QCOMPARE(w.dgdeo->height(), 314);
    QCOMPARE(w.pnlpl->isVisible(), polishShown);
    QCOMPARE(w.pnleo->isVisible(), !polishShown);
    // Back to both from the panel that is shown.
    (polishShown ? w.sbtplBoth : w.sbteoBoth)->click();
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
    m_window->sbteoBoth->click();
    QCOMPARE(m_window->statusText(), u" Hasło nie znalezione"_s);
    QCOMPARE(m_window->viewMode(), 1);
    m_window->sbteoEsperanto->click(); // a change of mode rewrites it
    QCOMPARE(m_window->statusText(), u" Vortaro eo-pl: 5/5"_s);
}

void TestMainWindow::minimumSizeHolds()
{
    QCOMPARE(m_window->minimumFormSize(), QSize(590, 419));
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
    DrawGrid *grid = m_window->dgdpl;
    QCOMPARE(TfrmTremvik::rowsThatFit(grid), 5);
    grid->setRow(row);
    grid->setTopRow(top);
    QCOMPARE(grid->topRow(), std::min(top, std::max(0, rows - 5)));
    m_window->keepRowVisible(grid);
    QCOMPARE(grid->topRow(), expectedTop);
    QCOMPARE(grid->row(), row);
}

void TestMainWindow::reloadPutsGridsOnFirstEntry()
{
    m_window->dgdpl->setRow(3);
    m_window->dgdeo->setRow(4);
    m_window->sbtplPolish->click();
    QVERIFY(m_window->loadDictionaries());
    QCOMPARE(m_window->dgdpl->row(), 0);
    QCOMPARE(m_window->dgdpl->topRow(), 0);
    QCOMPARE(m_window->dgdeo->row(), 0);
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
    m_window->sbteoNotebook->click();
    QVERIFY(eo->isVisible());
    QVERIFY(!pl->isVisible());
    m_window->sbtplNotebook->click();
    QVERIFY(pl->isVisible());
    QCOMPARE(pl->windowTitle(), u"Notatnik"_s);
    QCOMPARE(eo->windowTitle(), u"Noticlibro"_s);
}

// Entry texts and the server's identification go into message boxes: markup in them
// must show as it is.
void TestMainWindow::messageBoxesShowPlainText()
{
    const auto box =
        makeMessageBox(nullptr, u"Hasło"_s, u"<b>dom</b> : domo\n(U)"_s, QMessageBox::Ok);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->text(), u"<b>dom</b> : domo\n(U)"_s);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    QCOMPARE(box->windowTitle(), u"Hasło"_s);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
