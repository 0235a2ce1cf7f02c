#pragma once

#include "dict/dictionary.h"
#include "search/phrasequery.h"
#include "search/searchcommands.h"
#include "search/searchkeys.h"
#include "update/dictionaryupdater.h"

#include <QWidget>

#include <functional>
#include <memory>

class DesktopServices;
class HttpsClient;
class DrawGrid;
class EntryPainter;
class QKeyEvent;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class SearchKeysBuilder;
class TfrmNotebook;

// The main window: the Polish-Esperanto panel above the Esperanto-Polish one, the status
// line and the two context menus. One handler serves both sides and takes the side from
// the "Tag" property of the control that raised the event (1 for pl, 0 for eo).
class TfrmTremvik final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTremvik)

public:
    static constexpr int DesignClientWidth = 590;
    static constexpr int DesignClientHeight = 419;

    // Builds the window and runs FormCreate on the dictionaries in `dataFolder`. When the
    // load fails, the services have been asked to end the process; a test double that
    // returns leaves the window unloaded (isLoaded() false) and never shown.
    explicit TfrmTremvik(DesktopServices &services, const QString &dataFolder = {},
                         QWidget *parent = nullptr);
    ~TfrmTremvik() override;

    bool isLoaded() const { return m_dictionary != nullptr; }
    const Dictionary *dictionary() const { return m_dictionary.get(); }
    int viewMode() const { return m_viewMode; }
    QSize minimumFormSize() const { return {m_minFormWidth, m_minFormHeight}; }
    QString statusText() const;
    TfrmNotebook *notebook(Side side) const;
    DrawGrid *grid(Side side) const;

    // The search keys of the dictionary shown, once the worker has made them; null before.
    const SearchKeys *searchKeys() const { return m_searchKeys.get(); }
    SearchKeysBuilder *searchKeysBuilder() const { return m_keysBuilder; }

    // The controls of one side, by role.
    struct SideControls {
        QFrame *&pnl;
        QLabel *&lblWord, *&lblPhrase;
        QLineEdit *&edtWord, *&edtPhrase;
        DrawGrid *&dgd;
        QGroupBox *&gbxSearch, *&gbxView, *&gbxClipboard, *&gbxInternet;
        QToolButton *&sbtSearch, *&sbtPrev, *&sbtNext, *&sbtAll, *&sbtNotebook;
        QToolButton *&sbtPolish, *&sbtBoth, *&sbtEsperanto;
        QToolButton *&sbtClipboard1, *&sbtClipboard2, *&sbtClipboard3, *&sbtSynchro;
        QToolButton *&sbtInternet, *&sbtLetter;
        QLabel *&lblInternet;
        QMenu *&pmn;
        QAction *&mitCopy1, *&mitCopy2, *&mitCopy3, *&mitSep1, *&mitSynchro, *&mitSep2, *&mitBack,
            *&mitForward;
    };
    SideControls controls(Side side);

    // Layout and view modes.
    void FormResize();
    void keepRowVisible(DrawGrid *grid);
    static int rowsThatFit(const DrawGrid *grid);
    void showStatusCounts();
    void resetGrids();
    // Loads and verifies the dictionaries and shows them; on failure shows the one
    // load-failure message and ends the process with exit code 1.
    bool loadDictionaries();

    // The start-up size rule: at least half the screen's width and two thirds of its height.
    static QSize startupSize(QSize screen, QSize minimum);

    // Controls of the Polish panel.
    QFrame *pnlpl = nullptr;
    QLabel *lblplWord = nullptr, *lblplPhrase = nullptr;
    QLineEdit *edtplWord = nullptr, *edtplPhrase = nullptr;
    DrawGrid *dgdpl = nullptr;
    QGroupBox *gbxplSearch = nullptr, *gbxplView = nullptr, *gbxplClipboard = nullptr,
              *gbxplInternet = nullptr;
    QToolButton *sbtplSearch = nullptr, *sbtplPrev = nullptr, *sbtplNext = nullptr,
                *sbtplAll = nullptr, *sbtplNotebook = nullptr;
    QToolButton *sbtplPolish = nullptr, *sbtplBoth = nullptr, *sbtplEsperanto = nullptr;
    QToolButton *sbtplClipboard1 = nullptr, *sbtplClipboard2 = nullptr, *sbtplClipboard3 = nullptr,
                *sbtplSynchro = nullptr;
    QToolButton *sbtplInternet = nullptr, *sbtplLetter = nullptr;
    QLabel *lblplInternet = nullptr;
    QMenu *pmnpl = nullptr;
    QAction *mitplCopy1 = nullptr, *mitplCopy2 = nullptr, *mitplCopy3 = nullptr, *N1 = nullptr,
            *mitplSynchro = nullptr, *N2 = nullptr, *mitplBack = nullptr, *mitplForward = nullptr;

    // Controls of the Esperanto panel.
    QFrame *pnleo = nullptr;
    QLabel *lbleoWord = nullptr, *lbleoPhrase = nullptr;
    QLineEdit *edteoWord = nullptr, *edteoPhrase = nullptr;
    DrawGrid *dgdeo = nullptr;
    QGroupBox *gbxeoSearch = nullptr, *gbxeoView = nullptr, *gbxeoClipboard = nullptr,
              *gbxeoInternet = nullptr;
    QToolButton *sbteoSearch = nullptr, *sbteoPrev = nullptr, *sbteoNext = nullptr,
                *sbteoAll = nullptr, *sbteoNotebook = nullptr;
    QToolButton *sbteoPolish = nullptr, *sbteoBoth = nullptr, *sbteoEsperanto = nullptr;
    QToolButton *sbteoClipboard1 = nullptr, *sbteoClipboard2 = nullptr, *sbteoClipboard3 = nullptr,
                *sbteoSynchro = nullptr;
    QToolButton *sbteoInternet = nullptr, *sbteoLetter = nullptr;
    QLabel *lbleoInternet = nullptr;
    QMenu *pmneo = nullptr;
    QAction *miteoCopy1 = nullptr, *miteoCopy2 = nullptr, *miteoCopy3 = nullptr, *N3 = nullptr,
            *Sinkronigulapolanvortaron1 = nullptr, *N4 = nullptr, *miteoBack = nullptr,
            *miteoForward = nullptr;

    QLabel *sbrMsg = nullptr;

    // Headword lookup, keys and selection.
    void lookupHeadword(Side side, const QString &text);
    void edteoWordKeyPress(QLineEdit *field);
    // Handles the steering keys of a headword or phrase field; false leaves the key to it.
    bool edtplWordKeyDown(QLineEdit *field, QKeyEvent *event);
    void dgdplDrawCell(DrawGrid *grid, QPainter &painter, int row, const QRect &cell, int state);

    // Search commands: the sender's tag gives the side, the modifiers the mode.
    void sbtplSearchMouseDown(QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                              int x, int y);
    void sbtplPrevMouseDown(QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                            int x, int y);
    void sbtplNextMouseDown(QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                            int x, int y);
    void sbtplAllMouseDown(QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                           int x, int y);

public Q_SLOTS:
    void sbtplPolishClick();
    void dgdplClick();
    void dgdplDblClick();
    void edtplWordChange();
    void sbtplSynchroClick();
    void sbtplNotebookClick();
    void sbteoNotebookClick();
    void mitplForwardClick();
    void mitplBackClick();
    void sbteoClipboard1Click();
    void sbteoClipboard2Click();
    void sbteoClipboard3Click();
    void sbtplInternetClick();
    void sbtplLetterClick();

Q_SIGNALS:
    // Raised after each batch of lines that the all command appended, and when it ends.
    void allMatchesProgress(int appended);

public:
    bool isAllCommandRunning() const { return m_allRunning; }
    bool isUpdateRunning() const { return m_updating; }
    // The update's server and client; tests point them at their own server.
    void setServerBase(const QString &base) { m_serverBase = base; }
    HttpsClient *httpsClient() const { return m_http; }
    // Both update labels, each in its own language and as wide as its text.
    void showUpdateState(UpdateState state);
    // The all command lets the window repaint after each batch: the lines found within
    // one frame, but no more than a batch the notebook takes in about one frame.
    static constexpr int AllCommandFrameMs = 16;
    static constexpr int AllCommandBatchLines = 1000;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanel(Side side);
    void buildMenu(Side side);
    void connectHandlers(Side side);
    void runSearch(SearchCommand command, QObject *sender, Qt::KeyboardModifiers shift);
    void runAllMatches(Side side, const PhraseQuery &query);
    void copyToClipboard(int part);
    void FormCreate();
    void centreOnScreen();
    void adoptFrame();
    // Has a worker thread make the search's key caches of the loaded dictionaries; the
    // searches use them once they have arrived and scan entry by entry until then.
    void startSearchCacheBuild();
    Side sideOfSender() const;
    void setStatusText(const QString &text);

    DesktopServices &m_services;
    std::unique_ptr<EntryPainter> m_entryPainter;
    QString m_dataFolder;
    std::shared_ptr<const Dictionary> m_dictionary;
    TfrmNotebook *m_plNotebook = nullptr;
    TfrmNotebook *m_eoNotebook = nullptr;
    int m_viewMode = 1;
    int m_minFormWidth = 0;
    int m_minFormHeight = 0;
    bool m_placed = false;
    bool m_frameAdopted = false;
    bool m_allRunning = false;
    bool m_updating = false;
    HttpsClient *m_http = nullptr;
    SearchKeysBuilder *m_keysBuilder = nullptr;
    std::shared_ptr<const SearchKeys> m_searchKeys;
    QString m_serverBase;
    bool m_closing = false;
    // All commands pressed while one runs; each runs after it, in order.
    struct PendingAll {
        Side side;
        PhraseQuery query;
    };
    std::vector<PendingAll> m_pendingAll;
};

// The side that a control's "Tag" property names: non-zero for pl, 0 for eo.
Side sideOf(const QObject *control);
int tagOf(const QObject *control);
