#include "tfrmtremvik.h"

#include "desktopservices.h"
#include "drawgrid.h"
#include "widgets/fonts.h"
#include "widgets/windowsize.h"

#include "dict/datafiles.h"
#include "dict/datafolderreplacement.h"
#include "dict/loader.h"
#include "lookup/entrypainter.h"
#include "notebooks/tfrmnotebook.h"
#include "search/entrykeytexts.h"
#include "search/searchkeysbuilder.h"
#include "update/httpsclient.h"
#include "update/updatesettings.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

const char TagProperty[] = "Tag";

// Texts of one panel: captions of labels and group boxes, hints of fields and buttons,
// captions of the menu items.
struct PanelTexts {
    const char16_t *word, *phrase, *wordHint, *phraseHint;
    const char16_t *search, *view, *clipboard, *internet;
    const char16_t *searchHint, *prevHint, *nextHint, *allHint, *notebookHint;
    const char16_t *polishHint, *bothHint, *esperantoHint;
    const char16_t *clip1Hint, *clip2Hint, *clip3Hint, *synchroHint;
    const char16_t *internetHint, *letterHint;
    const char16_t *copy1, *copy2, *copy3, *synchro, *back, *forward;
};

const PanelTexts &textsFor(Side side)
{
    static const PanelTexts pl{u"Hasło:",
                               u"Fraza:",
                               u"Wpisz hasło do wyszukania",
                               u"Wpisz frazę do wyszukania",
                               u"Szukanie",
                               u"Widok",
                               u"Schowek",
                               u"Internet",
                               u"Znajdź pierwsze wystąpienie frazy",
                               u"Znajdź poprzednie wystąpienie frazy",
                               u"Znajdź następne wystąpienie frazy",
                               u"Zapisz do notatnika wszystkie wystąpienia frazy",
                               u"Pokaż notatnik",
                               u"Tylko słownik polski w oknie",
                               u"Oba słowniki w oknie",
                               u"Tylko słownik esperancki w oknie",
                               u"Hasło do schowka",
                               u"Tłumaczenie hasła do schowka",
                               u"Hasło i tłumaczenie do schowka",
                               u"Zsynchronizuj słownik esperancki",
                               u"Pobierz słowniki z Internetu",
                               u"Wyślij list do autora",
                               u"Kopiuj hasło",
                               u"Kopiuj tłumaczenie",
                               u"Kopiuj hasło z tłumaczeniem",
                               u"Synchronizuj słownik esperancki",
                               u"Szukaj wstecz",
                               u"Szukaj naprzód"};
    static const PanelTexts eo{u"Vorto:",
                               u"Frazo:",
                               u"Enskribu vorton por trovi",
                               u"Enskribu frazon por trovi",
                               u"Serĉo",
                               u"Aspekto",
                               u"Poŝo",
                               u"Interreto",
                               u"Trovu la unuan aperon de la frazo",
                               u"Trovu antaŭan aperon de la frazo",
                               u"Trovu sekvan aperon de la frazo",
                               u"Enskribu en la noticlibron ĉiujn aperojn de la frazo",
                               u"Vidigu la noticlibron",
                               u"Nur pola vortaro en la fenestro",
                               u"Ambaŭ vortaroj en la fenestro",
                               u"Nur esperanta vortaro en la fenestro",
                               u"Enpoŝigu la vorton",
                               u"Enpoŝigu la tradukon de la vorto",
                               u"Enpoŝigu kaj la varton kaj ĝian tradukon",
                               u"Sinkronigu la polan vortaron",
                               u"Elŝutu la vortarojn el Interreto",
                               u"Sendu leteron al aŭtoro",
                               u"Enpoŝigu vorton",
                               u"Enpoŝigu tradukon",
                               u"Enpoŝigu vorton kun ĝia traduko",
                               u"Sinkronigu la polan vortaron",
                               u"Trovu reen",
                               u"Trovu antaŭen"};
    return side == Side::pl ? pl : eo;
}

QString text(const char16_t *utf16)
{
    return QString::fromUtf16(utf16);
}

// The side infix of control names.
QString named(const char *prefix, Side side, const char *role)
{
    return QLatin1StringView(prefix) + (side == Side::pl ? u"pl" : u"eo") + QLatin1StringView(role);
}

void setTag(QObject *control, int tag)
{
    control->setProperty(TagProperty, tag);
}

QToolButton *speedButton(QWidget *parent, const QString &name, const QString &hint,
                         const char *icon, QRect geometry, int tag)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Screen readers name the button by its hint, not by the group around it.
    button->setAccessibleName(hint);
    button->setIcon(
        QIcon(QStringLiteral(":/icons/") + QLatin1StringView(icon) + QStringLiteral(".svg")));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // speed buttons leave the focus where it is
    button->setGeometry(geometry);
    setTag(button, tag);
    return button;
}

QGroupBox *groupBox(QWidget *parent, const QString &name, const QString &caption, QRect geometry)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, QRect geometry)
{
    auto *result = new QLabel(caption, parent);
    result->setObjectName(name);
    result->setGeometry(geometry);
    // Labels take the width of their text, from where they stand.
    result->adjustSize();
    return result;
}

QLineEdit *field(QWidget *parent, const QString &name, const QString &hint, QRect geometry, int tag)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    edit->setAccessibleName(hint);
    edit->setFont(windowFont(12));
    edit->setGeometry(geometry);
    setTag(edit, tag);
    return edit;
}

} // namespace

int tagOf(const QObject *control)
{
    return control ? control->property(TagProperty).toInt() : 0;
}

Side sideOf(const QObject *control)
{
    return sideFromTag(tagOf(control));
}

TfrmTremvik::TfrmTremvik(DesktopServices &services, const QString &dataFolder, QWidget *parent)
    : QWidget(parent), m_services(services),
      m_dataFolder(dataFolder.isEmpty() ? dataDir() : dataFolder)
{
    setObjectName(QStringLiteral("frmTremvik"));
    setFont(windowFont(8));
    resize(DesignClientWidth, DesignClientHeight);

    buildPanel(Side::pl);
    buildPanel(Side::eo);
    sbrMsg = new QLabel(this);
    sbrMsg->setObjectName(QStringLiteral("sbrMsg"));
    sbrMsg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sbrMsg->setGeometry(0, DesignClientHeight - 19, DesignClientWidth, 19);
    sbrMsg->setTextFormat(Qt::PlainText);
    buildMenu(Side::pl);
    buildMenu(Side::eo);
    m_entryPainter = std::make_unique<EntryPainter>(dgdpl->font());
    m_http = new HttpsClient(this);
    m_keysBuilder = new SearchKeysBuilder(this);
    // Keys arrive on this thread, and are taken only for the dictionary shown.
    connect(m_keysBuilder, &SearchKeysBuilder::ready, this,
            [this](const std::shared_ptr<const SearchKeys> &keys) {
                if (m_dictionary && keys->side(*m_dictionary, Side::pl))
                    m_searchKeys = keys;
            });
    m_serverBase = serverBase();
    connectHandlers(Side::pl);
    connectHandlers(Side::eo);

    FormCreate();
    if (!isLoaded())
        return;
    m_plNotebook = new TfrmNotebook(Side::pl, this);
    m_eoNotebook = new TfrmNotebook(Side::eo, this);
}

TfrmTremvik::~TfrmTremvik() = default;

void TfrmTremvik::startSearchCacheBuild()
{
    m_searchKeys.reset();
    m_keysBuilder->start(m_dictionary);
}

TfrmTremvik::SideControls TfrmTremvik::controls(Side side)
{
    if (side == Side::pl) {
        return {pnlpl,           lblplWord,    lblplPhrase,    edtplWord,       edtplPhrase,
                dgdpl,           gbxplSearch,  gbxplView,      gbxplClipboard,  gbxplInternet,
                sbtplSearch,     sbtplPrev,    sbtplNext,      sbtplAll,        sbtplNotebook,
                sbtplPolish,     sbtplBoth,    sbtplEsperanto, sbtplClipboard1, sbtplClipboard2,
                sbtplClipboard3, sbtplSynchro, sbtplInternet,  sbtplLetter,     lblplInternet,
                pmnpl,           mitplCopy1,   mitplCopy2,     mitplCopy3,      N1,
                mitplSynchro,    N2,           mitplBack,      mitplForward};
    }
    return {pnleo,
            lbleoWord,
            lbleoPhrase,
            edteoWord,
            edteoPhrase,
            dgdeo,
            gbxeoSearch,
            gbxeoView,
            gbxeoClipboard,
            gbxeoInternet,
            sbteoSearch,
            sbteoPrev,
            sbteoNext,
            sbteoAll,
            sbteoNotebook,
            sbteoPolish,
            sbteoBoth,
            sbteoEsperanto,
            sbteoClipboard1,
            sbteoClipboard2,
            sbteoClipboard3,
            sbteoSynchro,
            sbteoInternet,
            sbteoLetter,
            lbleoInternet,
            pmneo,
            miteoCopy1,
            miteoCopy2,
            miteoCopy3,
            N3,
            Sinkronigulapolanvortaron1,
            N4,
            miteoBack,
            miteoForward};
}

DrawGrid *TfrmTremvik::grid(Side side) const
{
    return side == Side::pl ? dgdpl : dgdeo;
}

TfrmNotebook *TfrmTremvik::notebook(Side side) const
{
    return side == Side::pl ? m_plNotebook : m_eoNotebook;
}

// Builds one panel at its design geometry; FormResize moves what its rules name.
void TfrmTremvik::buildPanel(Side side)
{
    const bool pl = side == Side::pl;
    const int tag = tagOf(side);
    const PanelTexts &t = textsFor(side);
    SideControls c = controls(side);

    c.pnl = new QFrame(this);
    c.pnl->setObjectName(named("pnl", side, ""));
    c.pnl->setFrameStyle(QFrame::Panel | QFrame::Raised);
    c.pnl->setGeometry(5, pl ? 8 : 204, 577, 189);
    QWidget *p = c.pnl;

    c.lblWord = label(p, named("lbl", side, "Word"), text(t.word),
                      pl ? QRect(7, 14, 31, 13) : QRect(8, 13, 30, 13));
    c.lblPhrase = label(p, named("lbl", side, "Phrase"), text(t.phrase), QRect(9, 37, 31, 13));
    c.edtWord =
        field(p, named("edt", side, "Word"), text(t.wordHint), QRect(45, pl ? 7 : 8, 121, 23), tag);
    c.edtPhrase =
        field(p, named("edt", side, "Phrase"), text(t.phraseHint), QRect(45, 33, 121, 23), tag);

    c.dgd = new DrawGrid(p);
    c.dgd->setObjectName(named("dgd", side, ""));
    c.dgd->setGeometry(pl ? 9 : 8, 62, pl ? 557 : 558, 119);
    c.dgd->setFont(windowFont(12));
    c.dgd->setDefaultRowHeight(22);
    c.dgd->setRowCount(50);
    setTag(c.dgd, tag);
    c.dgd->setCellPainter([this, grid = c.dgd](QPainter &painter, int row, const QRect &cell,
                                               DrawGrid::CellState state) {
        dgdplDrawCell(grid, painter, row, cell, int(state));
    });

    c.gbxSearch = groupBox(p, named("gbx", side, "Search"), text(t.search), QRect(167, 8, 122, 48));
    c.gbxView =
        groupBox(p, named("gbx", side, "View"), text(t.view), QRect(pl ? 293 : 296, 8, 75, 48));
    c.gbxClipboard = groupBox(p, named("gbx", side, "Clipboard"), text(t.clipboard),
                              QRect(pl ? 370 : 372, 8, 99, 48));
    c.gbxInternet = groupBox(p, named("gbx", side, "Internet"), text(t.internet),
                             QRect(pl ? 464 : 466, 8, pl ? 102 : 101, 48));

    const auto button = [](int left) { return QRect(left, 15, 23, 31); };
    c.sbtSearch = speedButton(c.gbxSearch, named("sbt", side, "Search"), text(t.searchHint),
                              "first", button(5), tag);
    c.sbtPrev = speedButton(c.gbxSearch, named("sbt", side, "Prev"), text(t.prevHint), "previous",
                            button(28), tag);
    c.sbtNext = speedButton(c.gbxSearch, named("sbt", side, "Next"), text(t.nextHint), "next",
                            button(51), tag);
    c.sbtAll = speedButton(c.gbxSearch, named("sbt", side, "All"), text(t.allHint), "all",
                           button(74), tag);
    c.sbtNotebook = speedButton(c.gbxSearch, named("sbt", side, "Notebook"), text(t.notebookHint),
                                "notebook", button(97), tag);

    // The view buttons carry the view mode they select.
    c.sbtPolish = speedButton(c.gbxView, named("sbt", side, "Polish"), text(t.polishHint),
                              "view-polish", button(4), 0);
    c.sbtBoth = speedButton(c.gbxView, named("sbt", side, "Both"), text(t.bothHint), "view-both",
                            button(27), 1);
    c.sbtEsperanto = speedButton(c.gbxView, named("sbt", side, "Esperanto"), text(t.esperantoHint),
                                 "view-esperanto", button(50), 2);
    for (QToolButton *b : {c.sbtPolish, c.sbtBoth, c.sbtEsperanto})
        connect(b, &QToolButton::clicked, this, &TfrmTremvik::sbtplPolishClick);

    c.sbtClipboard1 = speedButton(c.gbxClipboard, named("sbt", side, "Clipboard1"),
                                  text(t.clip1Hint), "copy-headword", button(5), tag);
    c.sbtClipboard2 = speedButton(c.gbxClipboard, named("sbt", side, "Clipboard2"),
                                  text(t.clip2Hint), "copy-translation", button(28), tag);
    c.sbtClipboard3 = speedButton(c.gbxClipboard, named("sbt", side, "Clipboard3"),
                                  text(t.clip3Hint), "copy-both", button(51), tag);
    c.sbtSynchro = speedButton(c.gbxClipboard, named("sbt", side, "Synchro"), text(t.synchroHint),
                               "synchro", button(74), tag);

    c.sbtInternet = speedButton(c.gbxInternet, named("sbt", side, "Internet"), text(t.internetHint),
                                "download", QRect(2, 15, 23, 31), tag);
    c.lblInternet = label(c.gbxInternet, named("lbl", side, "Internet"), QStringLiteral("..."),
                          QRect(26, 25, 50, 13));
    c.sbtLetter = speedButton(c.gbxInternet, named("sbt", side, "Letter"), text(t.letterHint),
                              "letter", QRect(77, pl ? 6 : 5, 23, 22), 0);
}

void TfrmTremvik::buildMenu(Side side)
{
    const PanelTexts &t = textsFor(side);
    const int tag = tagOf(side);
    SideControls c = controls(side);
    c.pmn = new QMenu(this);
    c.pmn->setObjectName(named("pmn", side, ""));
    setTag(c.pmn, tag);

    const auto item = [&](QAction *&action, const QString &name, const char16_t *caption,
                          const QKeySequence &shortcut) {
        action = c.pmn->addAction(text(caption));
        action->setObjectName(name);
        action->setShortcut(shortcut);
        // The shortcuts act while the list has the focus; in the fields the same keys keep
        // their editing meaning.
        action->setShortcutContext(Qt::WidgetShortcut);
        c.dgd->addAction(action);
        setTag(action, tag);
    };
    const auto separator = [&](QAction *&action, const char *name) {
        action = c.pmn->addSeparator();
        action->setObjectName(QLatin1StringView(name));
    };
    const bool pl = side == Side::pl;
    item(c.mitCopy1, named("mit", side, "Copy1"), t.copy1, QKeySequence(Qt::CTRL | Qt::Key_C));
    item(c.mitCopy2, named("mit", side, "Copy2"), t.copy2, QKeySequence(Qt::CTRL | Qt::Key_D));
    item(c.mitCopy3, named("mit", side, "Copy3"), t.copy3, QKeySequence(Qt::CTRL | Qt::Key_E));
    separator(c.mitSep1, pl ? "N1" : "N3");
    item(c.mitSynchro,
         pl ? QStringLiteral("mitplSynchro") : QStringLiteral("Sinkronigulapolanvortaron1"),
         t.synchro, QKeySequence(Qt::CTRL | Qt::Key_Q));
    separator(c.mitSep2, pl ? "N2" : "N4");
    item(c.mitBack, named("mit", side, "Back"), t.back, QKeySequence(Qt::SHIFT | Qt::Key_F3));
    item(c.mitForward, named("mit", side, "Forward"), t.forward, QKeySequence(Qt::Key_F3));

    c.dgd->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        c.dgd, &QWidget::customContextMenuRequested, this,
        [grid = c.dgd, menu = c.pmn](const QPoint &pos) { menu->popup(grid->mapToGlobal(pos)); });
}

void TfrmTremvik::FormCreate()
{
    // An update that a crash cut short is finished or undone before anything is read.
    recoverDataFolder(m_dataFolder);
    if (!loadDictionaries())
        return;
    // The outer size before the screen rule; a frame, once known, adds to it (adoptFrame).
    m_minFormWidth = width();
    m_minFormHeight = height();
    setMinimumSize(m_minFormWidth, m_minFormHeight);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        resize(startupSize(screen->size(), minimumFormSize()));
}

QSize TfrmTremvik::startupSize(QSize screen, QSize minimum)
{
    const int half = screen.width() / 2;
    const int twoThirds = (screen.height() * 2) / 3;
    return {half > minimum.width() ? half : minimum.width(),
            twoThirds > minimum.height() ? twoThirds : minimum.height()};
}

bool TfrmTremvik::loadDictionaries()
{
    const LoadResult result = loadDictionaryFiles(m_dataFolder);
    if (!result.ok()) {
        m_services.showMessage(nullptr, QStringLiteral("Błąd!!!"),
                               QStringLiteral("Aplikacja nie może załadować słowników.\n"
                                              "Przeinstaluj Tremvik!"));
        m_services.terminate(1);
        return false;
    }
    m_dictionary = result.dictionary;
    m_searchKeys.reset();
    setWindowTitle(m_dictionary->programId());
    showStatusCounts();
    resetGrids();
    // At start-up the window paints first; a reload can start at once.
    if (isVisible())
        startSearchCacheBuild();
    return true;
}

void TfrmTremvik::resetGrids()
{
    dgdpl->setRowCount(int(m_dictionary->entryCount(Side::pl)));
    dgdeo->setRowCount(int(m_dictionary->entryCount(Side::eo)));
    for (DrawGrid *grid : {dgdpl, dgdeo}) {
        const QSignalBlocker quiet(grid); // a reset is not a user's selection
        grid->setRow(0);
        grid->setTopRow(0);
    }
    dgdpl->viewport()->update();
    dgdeo->viewport()->update();
}

void TfrmTremvik::showStatusCounts()
{
    const auto part = [this](Side side) -> QString {
        const Dictionary &d = *m_dictionary;
        return (side == Side::pl ? QStringLiteral(" Słownik pl-eo: ")
                                 : QStringLiteral(" Vortaro eo-pl: ")) +
               QString::number(d.entryCount(side)) + u'/' +
               QString::number(d.headLines(side).count());
    };
    QString status;
    if (m_dictionary) {
        switch (m_viewMode) {
        case 0:
            status = part(Side::pl);
            break;
        case 1:
            status = part(Side::pl) + part(Side::eo);
            break;
        case 2:
            status = part(Side::eo);
            break;
        default:
            break;
        }
    }
    setStatusText(status);
}

void TfrmTremvik::setStatusText(const QString &text)
{
    sbrMsg->setText(text);
    sbrMsg->repaint();
}

QString TfrmTremvik::statusText() const
{
    return sbrMsg->text();
}

Side TfrmTremvik::sideOfSender() const
{
    return sideOf(sender());
}

void TfrmTremvik::dgdplClick()
{
    showStatusCounts();
}

void TfrmTremvik::sbtplNotebookClick()
{
    m_plNotebook->show();
    m_plNotebook->raise();
    m_plNotebook->activateWindow();
}

void TfrmTremvik::sbteoNotebookClick()
{
    m_eoNotebook->show();
    m_eoNotebook->raise();
    m_eoNotebook->activateWindow();
}

void TfrmTremvik::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    if (isLoaded())
        QTimer::singleShot(0, this, &TfrmTremvik::startSearchCacheBuild);
    centreOnScreen();
    adoptFrame();
}

void TfrmTremvik::centreOnScreen()
{
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

// The size rules are about the outer window, frame included, but a window manager frames
// the window only once it is shown (and without one there is no frame at all). When the
// frame becomes known, the recorded minimum grows by it, the outer size follows the
// start-up rule again and the window is centred by its frame.
void TfrmTremvik::adoptFrame()
{
    if (m_frameAdopted || !isLoaded())
        return;
    const QSize frame = windowFrameSize(this);
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    m_frameAdopted = true;
    m_minFormWidth = DesignClientWidth + frame.width();
    m_minFormHeight = DesignClientHeight + frame.height();
    if (const QScreen *screen = this->screen())
        resize(startupSize(screen->size(), minimumFormSize()) - frame);
    centreOnScreen();
}

bool TfrmTremvik::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The frame arrives with no event of its own; look until it is there.
    if (!m_frameAdopted && m_placed)
        adoptFrame();
    return handled;
}
