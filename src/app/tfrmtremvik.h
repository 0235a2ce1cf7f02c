#pragma once

#include "dict/dictionary.h"
#include "search/phrasequery.h"
#include "search/searchcommands.h"
#include "search/searchkeys.h"
#include "update/dictionaryupdater.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AllCommandRunner;
class DesktopServices;
class HttpsClient;
class DrawGrid;
class EntryPainter;
class FormHint;
class HeadwordSpeaker;
class InflectionWindow;
class PolishFormTables;
class PolishMorphology;
class QKeyEvent;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class SearchKeysBuilder;
class SelectionFollower;
class TextSelectionSource;
class SidePanel;
class TfrmNotebook;

// Whether the update's server or the author's address is the example a build gets
// without its own (a name under example.org, .com, .net, .example or .invalid).
bool isPlaceholderServer(const QString &base);
bool isPlaceholderMail(const QString &address);
// What the update's labels, the status line and the letter say then, in a side's language.
QString noServerLabel(Side side);
QString noServerText(Side side, const QString &host);
QString noAuthorTitle(Side side);
QString noAuthorText(Side side, const QString &address);

// The main window: the Polish-Esperanto panel above the Esperanto-Polish one (each a
// SidePanel with its controls and context menu) and the status line. One handler serves
// both sides; each panel's controls are connected to it with their side.
class TfrmTremvik final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTremvik)

public:
    static constexpr int DesignClientWidth = 590;
    static constexpr int DesignClientHeight = 419;
    // How long the first showing waits for the window manager to name its frame.
    static constexpr int FrameWaitMs = 1000;

    // Mends a data folder that failed to load (the per-user copy restored from the
    // installed one); true when it may be loaded again.
    using LoadRepair = std::function<bool()>;

    // Builds the window and runs FormCreate on the dictionaries in `dataFolder`. When the
    // load fails, `repair` is tried once; when it fails too, the services have been asked
    // to end the process; a test double that returns leaves the window unloaded
    // (isLoaded() false) and never shown.
    explicit TfrmTremvik(DesktopServices &services, const QString &dataFolder = {},
                         LoadRepair repair = {}, QWidget *parent = nullptr);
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

    // The two panels, holding each side's controls by role.
    SidePanel *panel(Side side) const;

    // Layout and view modes.
    void FormResize();
    void showStatusCounts();
    // Shows the window for the first time at its start-up size, frame included.
    void showFramed();
    void resetGrids();
    // Loads and verifies the dictionaries and shows them; on failure shows the one
    // load-failure message and ends the process with exit code 1.
    bool loadDictionaries();

    // The start-up size rule: at least half the screen's width and two thirds of its height.
    static QSize startupSize(QSize screen, QSize minimum);

    // The Polish-Esperanto panel above the Esperanto-Polish one.
    SidePanel *pnlpl = nullptr;
    SidePanel *pnleo = nullptr;
    QLabel *sbrMsg = nullptr;

    // Shows `word` as if it were typed into the headword field of `side`, or of the side
    // that knows it (sideForWord) when none is given; the Esperanto side reads the x-system
    // as Enter does; a word that is no headword selects the first headword it leads to (as
    // F4 does). A side that the view mode hides is shown again. With `takeFocus` the
    // field gets the keyboard focus; without it the focus stays where it is.
    // Returns the side the word went to.
    Side showWord(const QString &word, std::optional<Side> side = {}, bool takeFocus = true);
    Side sideForWord(const QString &word);

    // A later start's arguments (CommandLine::forwarded()): the word or the selection is
    // shown, and the window comes to the front with the keyboard.
    void takeArguments(const QStringList &arguments);
    // Looks up the word selected now in any program (the clipboard's where the desktop
    // has no selection); a text of more than a few words is not taken.
    void showSelection();
    void raiseWindow();

    // Following the selection (F8): each word then selected in another program is looked
    // up, the keyboard staying where it is. Shown in the status line's right end.
    static constexpr int FollowSelectionKey = Qt::Key_F8;
    void setFollowSelection(bool on);
    bool followsSelection() const;
    // The selection read (the desktop's unless a test gives its own, which the window
    // then owns).
    void setSelectionSource(TextSelectionSource *source);
    QLabel *lblFollow = nullptr;

    // Headword lookup, keys and selection.
    void lookupHeadword(Side side, const QString &text);
    void edteoWordKeyPress(Side side, QLineEdit *field);
    // The hint of inflected forms inside a side's headword field.
    FormHint *formHint(Side side) const;
    // Handles the steering keys of a headword or phrase field; false leaves the key to it.
    bool edtplWordKeyDown(Side side, QKeyEvent *event);
    void dgdplDrawCell(Side side, QPainter &painter, int row, const QRect &cell, int state);

    // The handlers serve both sides; each panel's controls are connected with their side.
    // Search commands: the modifiers of the press give the mode.
    void sbtplSearchMouseDown(Side side, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                              int y);
    void sbtplPrevMouseDown(Side side, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                            int y);
    void sbtplNextMouseDown(Side side, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                            int y);
    void sbtplAllMouseDown(Side side, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                           int y);
    // The view buttons select the mode they carry.
    void sbtplPolishClick(int mode);
    void dgdplClick();
    void dgdplDblClick(Side side);
    void edtplWordChange(Side side);
    void sbtplSynchroClick(Side side);
    void sbtplNotebookClick();
    void sbteoNotebookClick();
    void mitplForwardClick(Side side);
    void mitplBackClick(Side side);
    void sbteoClipboard1Click(Side side);
    void sbteoClipboard2Click(Side side);
    void sbteoClipboard3Click(Side side);
    void sbtplInternetClick(Side side);
    void sbtplLetterClick(Side side);
    // The selected headword's inflection table (F6) and its sound (F7).
    void showInflectionTable(Side side);
    void speakHeadword(Side side);
    InflectionWindow *inflectionWindow(Side side) const;
    HeadwordSpeaker *headwordSpeaker();

Q_SIGNALS:
    // Raised after each batch of lines that the all command appended, and when it ends.
    void allMatchesProgress(int appended);

public:
    bool isAllCommandRunning() const;
    // The update's server and client; tests point them at their own server.
    void setServerBase(const QString &base) { m_serverBase = base; }
    void setAuthorMail(const QString &address) { m_authorMail = address; }
    HttpsClient *httpsClient() const { return m_http; }
    // Both update labels, each in its own language and as wide as its text.
    void showUpdateState(UpdateState state);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectHandlers(Side side);
    bool openModeMenu(Side side, const QKeyEvent *key);
    void runSearch(SearchCommand command, Side side, Qt::KeyboardModifiers shift);
    void copyToClipboard(Side side, int part);
    void FormCreate();
    void centreOnScreen(QSize outer);
    void adoptFrame();
    void fitToFrame(QSize frame);
    // Has a worker thread make the search's key caches of the loaded dictionaries; the
    // searches use them once they have arrived and scan entry by entry until then.
    void startSearchCacheBuild();
    // The side of a control inside one of the panels.
    Side sideOfControl(const QObject *control) const;
    void setStatusText(const QString &text);

    DesktopServices &m_services;
    LoadRepair m_repair;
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
    AllCommandRunner *m_allCommand = nullptr;
    bool m_updating = false;
    HttpsClient *m_http = nullptr;
    SearchKeysBuilder *m_keysBuilder = nullptr;
    std::shared_ptr<const KeysFileSource> m_keysFile; // of the last load
    std::shared_ptr<const SearchKeys> m_searchKeys;
    QString m_serverBase;
    QString m_authorMail;
    FormHint *m_plFormHint = nullptr;
    FormHint *m_eoFormHint = nullptr;
    // Opened when a Polish hint is first needed, so that start-up does not wait for it.
    std::unique_ptr<PolishMorphology> m_polishMorphology;
    bool m_polishMorphologyTried = false;
    const PolishMorphology *polishMorphology();
    void selectFormOffer(Side side);
    void placeFollowLabel();
    TextSelectionSource *m_selectionSource = nullptr;
    SelectionFollower *m_follower = nullptr;
    void addWordTools(Side side);
    QString selectedHeadword(Side side) const;
    std::unique_ptr<PolishFormTables> m_polishTables;
    bool m_polishTablesTried = false;
    InflectionWindow *m_plInflection = nullptr;
    InflectionWindow *m_eoInflection = nullptr;
    HeadwordSpeaker *m_speaker = nullptr;
    // Puts a side's list on `row` as a lookup does: Row and TopRow, then the keep-visible rule.
    void selectLookedUpRow(Side side, qsizetype row);
};
