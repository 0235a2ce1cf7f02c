#include "tfrmtremvik.h"

#include "allcommandrunner.h"
#include "commandline.h"
#include "commentcodes.h"
#include "desktopservices.h"
#include "formhint.h"
#include "selectionfollower.h"
#include "sidepanel.h"
#include "widgets/accessibility.h"
#include "widgets/drawgrid.h"
#include "widgets/fonts.h"
#include "widgets/framerequest.h"
#include "widgets/windowsize.h"

#include "analysis/polishmorphology.h"
#include "datafolder/folderaccess.h"
#include "dict/loader.h"
#include "dict/qtdatafiles.h"
#include "dict/qtverificationstamp.h"
#include "lookup/inflectiontables.h"
#include "notebooks/tfrmnotebook.h"
#include "search/searchkeysbuilder.h"
#include "update/httpsclient.h"
#include "update/updatesettings.h"
#include "widgets/entrypainter.h"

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

TfrmTremvik::TfrmTremvik(DesktopServices &services, const QString &dataFolder, LoadRepair repair,
                         QWidget *parent)
    : QWidget(parent), m_services(services), m_repair(std::move(repair)),
      m_dataFolder(dataFolder.isEmpty() ? dataDir() : dataFolder)
{
    setObjectName(QStringLiteral("frmTremvik"));
    exposeAsWindow(this);
    setFont(windowFont(8));
    resize(DesignClientWidth, DesignClientHeight);

    pnlpl = new SidePanel(Side::pl, this);
    pnleo = new SidePanel(Side::eo, this);
    m_plFormHint = new FormHint(pnlpl->edtWord, Side::pl);
    m_eoFormHint = new FormHint(pnleo->edtWord, Side::eo);
    sbrMsg = new QLabel(this);
    sbrMsg->setObjectName(QStringLiteral("sbrMsg"));
    sbrMsg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sbrMsg->setGeometry(0, DesignClientHeight - 19, DesignClientWidth, 19);
    sbrMsg->setTextFormat(Qt::PlainText);
    sbrMsg->setAccessibleDescription(QStringLiteral("Pasek stanu / Statobreto"));
    lblFollow = new QLabel(sbrMsg);
    lblFollow->setObjectName(QStringLiteral("lblFollow"));
    lblFollow->setTextFormat(Qt::PlainText);
    lblFollow->setText(QStringLiteral("F8: śledzę zaznaczenie / sekvas la elekton"));
    lblFollow->setToolTip(
        QStringLiteral("Każde słowo zaznaczone w innym programie jest wyszukiwane. F8 wyłącza.\n"
                       "Ĉiu vorto elektita en alia programo estas serĉata. F8 malŝaltas."));
    lblFollow->setAccessibleName(lblFollow->text());
    lblFollow->hide();
    auto *follow = new QAction(this);
    follow->setShortcut(QKeySequence(FollowSelectionKey));
    follow->setShortcutContext(Qt::WindowShortcut);
    connect(follow, &QAction::triggered, this, [this] { setFollowSelection(!followsSelection()); });
    addAction(follow);
    m_entryPainter = std::make_unique<EntryPainter>(pnlpl->dgd->font());
    m_http = new HttpsClient(this);
    m_keysBuilder = new SearchKeysBuilder(this);
    // Keys arrive on this thread, and are taken only for the dictionary shown.
    connect(m_keysBuilder, &SearchKeysBuilder::ready, this,
            [this](const std::shared_ptr<const SearchKeys> &keys) {
                if (m_dictionary && keys->side(*m_dictionary, Side::pl)) {
                    m_searchKeys = keys;
                    m_keysFile.reset(); // its line starts are not needed again
                }
            });
    m_serverBase = serverBase();
    m_authorMail = authorMailAddress();
    m_allCommand =
        new AllCommandRunner({[this] { return m_dictionary; }, [this] { return m_searchKeys; },
                              [this](Side side) { return notebook(side); }},
                             this);
    connect(m_allCommand, &AllCommandRunner::progress, this, &TfrmTremvik::allMatchesProgress);
    connectHandlers(Side::pl);
    connectHandlers(Side::eo);

    FormCreate();
    if (!isLoaded())
        return;
    m_plNotebook = new TfrmNotebook(Side::pl, this);
    m_eoNotebook = new TfrmNotebook(Side::eo, this);
}

TfrmTremvik::~TfrmTremvik() = default;

bool TfrmTremvik::isAllCommandRunning() const
{
    return m_allCommand->isRunning();
}

void TfrmTremvik::startSearchCacheBuild()
{
    m_searchKeys.reset();
    m_keysBuilder->start(m_dictionary, m_keysFile);
}

SidePanel *TfrmTremvik::panel(Side side) const
{
    return side == Side::pl ? pnlpl : pnleo;
}

DrawGrid *TfrmTremvik::grid(Side side) const
{
    return panel(side)->dgd;
}

TfrmNotebook *TfrmTremvik::notebook(Side side) const
{
    return side == Side::pl ? m_plNotebook : m_eoNotebook;
}

void TfrmTremvik::FormCreate()
{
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
    // An update that a crash cut short is finished or undone before anything is read (unless
    // a writer is at work: its files are left to it). What cannot be settled ends in the
    // load-failure message. Held while the files are read: no writer renames into them.
    // What the search's keys file is made under: the files as they were before the load,
    // and the lines the load read.
    auto keysFile = std::make_shared<KeysFileSource>();
    keysFile->folder = m_dataFolder;
    std::optional<FolderIdentity> before;
    const auto load = [&] {
        const FolderLock reading = lockForReading(m_dataFolder);
        const Result<FolderIdentity> identity = qtFolderIdentity(m_dataFolder);
        before = identity ? std::optional<FolderIdentity>(*identity) : std::nullopt;
        keysFile->indexes = {};
        return loadDictionaryFiles(m_dataFolder, &keysFile->indexes);
    };
    LoadResult result = load();
    if (!result.ok() && m_repair && m_repair())
        result = load();
    if (!result.ok()) {
        m_services.showMessage(nullptr, QStringLiteral("Błąd!!!"),
                               QStringLiteral("Aplikacja nie może załadować słowników.\n"
                                              "Przeinstaluj Tremvik!"),
                               Side::pl);
        m_services.terminate(1);
        return false;
    }
    m_dictionary = result.dictionary;
    m_searchKeys.reset();
    if (before)
        keysFile->before = *before;
    m_keysFile = before ? std::move(keysFile) : nullptr;
    m_plFormHint->forgetDictionary();
    m_eoFormHint->forgetDictionary();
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
    for (Side side : {Side::pl, Side::eo})
        grid(side)->setRowCount(int(m_dictionary->entryCount(side)));
    for (DrawGrid *grid : {pnlpl->dgd, pnleo->dgd}) {
        const QSignalBlocker quiet(grid); // a reset is not a user's selection
        grid->setRow(0);
        grid->setTopRow(0);
    }
    pnlpl->dgd->viewport()->update();
    pnleo->dgd->viewport()->update();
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
    sbrMsg->setToolTip(m_dictionary
                           ? statusCountsExplanation(m_viewMode, m_dictionary->entryCount(Side::pl),
                                                     m_dictionary->headLines(Side::pl).count(),
                                                     m_dictionary->entryCount(Side::eo),
                                                     m_dictionary->headLines(Side::eo).count())
                           : QString());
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

void TfrmTremvik::setSelectionSource(TextSelectionSource *source)
{
    const bool on = followsSelection();
    delete m_follower;
    if (m_selectionSource != source)
        delete m_selectionSource;
    m_selectionSource = source;
    source->setParent(this);
    m_follower = new SelectionFollower(source, this);
    connect(m_follower, &SelectionFollower::wordSelected, this, [this](const QString &word) {
        showWord(word, {}, false);
        // In view, but the keyboard stays with the program the word was selected in.
        if (isMinimized())
            showNormal();
        raise();
    });
    m_follower->setOn(on);
}

void TfrmTremvik::setFollowSelection(bool on)
{
    if (!m_follower)
        setSelectionSource(new SystemSelection(this));
    m_follower->setOn(on);
    lblFollow->setVisible(on);
    placeFollowLabel();
}

bool TfrmTremvik::followsSelection() const
{
    return m_follower && m_follower->isOn();
}

void TfrmTremvik::placeFollowLabel()
{
    lblFollow->adjustSize();
    lblFollow->move(sbrMsg->width() - lblFollow->width() - 4,
                    (sbrMsg->height() - lblFollow->height()) / 2);
}

void TfrmTremvik::showSelection()
{
    if (!m_selectionSource)
        setSelectionSource(new SystemSelection(this));
    if (const std::optional<QString> word = selectedWord(m_selectionSource->text())) {
        showWord(*word);
        return;
    }
    setStatusText(QStringLiteral(" Nie zaznaczono słowa. / Neniu vorto estas elektita."));
}

void TfrmTremvik::takeArguments(const QStringList &arguments)
{
    const CommandLine line = parseCommandLine(arguments);
    if (line.action == CommandLine::Action::Run && isLoaded()) {
        if (line.selection)
            showSelection();
        else if (!line.word.isEmpty())
            showWord(line.word, line.side);
    }
    raiseWindow();
}

void TfrmTremvik::raiseWindow()
{
    if (isMinimized())
        showNormal();
    else if (!isVisible())
        show();
    raise();
    activateWindow();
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
    if (m_frameAdopted)
        return;
    centreOnScreen(frameGeometry().size());
    adoptFrame();
}

// The size rules are about the outer window, frame included, but a window manager frames a
// window only once it is shown. So the frame is asked for first and the window appears once,
// at its outer size. Without a window manager there is no frame and nobody to ask; one that
// does not answer in time leaves the frame to be taken once it is there (adoptFrame).
void TfrmTremvik::showFramed()
{
    auto *request = new FrameRequest(this);
    connect(request, &FrameRequest::answered, this, [this, request](QMargins frame) {
        request->deleteLater();
        if (isLoaded()) {
            m_frameAdopted = true;
            fitToFrame(QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
        }
        show();
    });
    connect(request, &FrameRequest::unanswered, this, [this, request] {
        request->deleteLater();
        show();
    });
    if (!request->start(FrameWaitMs)) {
        delete request;
        show();
    }
}

void TfrmTremvik::centreOnScreen(QSize outer)
{
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
}

// A window manager that did not say its frame beforehand puts it there after the window is
// shown: once it is known, the recorded minimum grows by it, the outer size follows the
// start-up rule again and the window is centred by its frame.
void TfrmTremvik::adoptFrame()
{
    if (m_frameAdopted || !isLoaded())
        return;
    const QSize frame = windowFrameSize(this);
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    m_frameAdopted = true;
    // Resizing from inside another event (a paint, say) is not safe: do it next.
    QMetaObject::invokeMethod(
        this, [this, frame] { fitToFrame(frame); }, Qt::QueuedConnection);
}

void TfrmTremvik::fitToFrame(QSize frame)
{
    m_minFormWidth = DesignClientWidth + frame.width();
    m_minFormHeight = DesignClientHeight + frame.height();
    if (const QScreen *screen = this->screen()) {
        const QSize outer = startupSize(screen->size(), minimumFormSize());
        resize(outer - frame);
        centreOnScreen(outer);
    }
}

bool TfrmTremvik::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The frame arrives with no event of its own; look until it is there.
    if (!m_frameAdopted && m_placed)
        adoptFrame();
    return handled;
}
