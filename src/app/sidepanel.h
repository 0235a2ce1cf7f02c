#pragma once

#include "dict/dictionary.h"

#include <QFrame>

#include <array>

class DrawGrid;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

// One side's panel of the main window: its fields, list, group boxes with their buttons,
// the update's state label and the list's context menu, built at their design geometry
// with the names, texts and tags of that side ("pnlpl", "edtplWord", "sbteoAll", ...).
// It only holds them; the window connects them to its handlers.
class SidePanel final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SidePanel)

public:
    SidePanel(Side side, QWidget *parent);

    Side side() const { return m_side; }

    QLabel *lblWord = nullptr, *lblPhrase = nullptr;
    QLineEdit *edtWord = nullptr, *edtPhrase = nullptr;
    DrawGrid *dgd = nullptr;
    QGroupBox *gbxSearch = nullptr, *gbxView = nullptr, *gbxClipboard = nullptr,
              *gbxInternet = nullptr;
    QToolButton *sbtSearch = nullptr, *sbtPrev = nullptr, *sbtNext = nullptr, *sbtAll = nullptr,
                *sbtNotebook = nullptr;
    // The view buttons carry the view mode they select as their tag.
    QToolButton *sbtPolish = nullptr, *sbtBoth = nullptr, *sbtEsperanto = nullptr;
    QToolButton *sbtClipboard1 = nullptr, *sbtClipboard2 = nullptr, *sbtClipboard3 = nullptr,
                *sbtSynchro = nullptr;
    QToolButton *sbtInternet = nullptr, *sbtLetter = nullptr;
    QLabel *lblInternet = nullptr;
    QMenu *pmn = nullptr;
    // The search buttons in the order first, previous, next, all.
    std::array<QToolButton *, 4> searchButtons() const
    {
        return {sbtSearch, sbtPrev, sbtNext, sbtAll};
    }
    // Each search button's menu of the four modes its modifier clicks choose (none, Shift,
    // Ctrl, Alt), for desktops whose window manager takes those clicks: window managers
    // move windows on Alt+drag. The phrase field offers the menus in its context menu and
    // opens them with Ctrl+1 to Ctrl+4. Each item carries its modifiers (modifiersOf).
    std::array<QMenu *, 4> pmnModes{};
    QAction *mitCopy1 = nullptr, *mitCopy2 = nullptr, *mitCopy3 = nullptr, *mitSep1 = nullptr,
            *mitSynchro = nullptr, *mitSep2 = nullptr, *mitBack = nullptr, *mitForward = nullptr;

    // The update label's accessible name follows its text.
    void showUpdateLabelName();

private:
    void buildControls();
    void buildMenu();
    void buildModeMenus();

    Side m_side;
};

// The "Tag" property that every control carries: 1 for the Polish side, 0 for the
// Esperanto one, the view mode on the view buttons.
int tagOf(const QObject *control);

// The modifier keys that a mode menu's item stands for.
Qt::KeyboardModifiers modifiersOf(const QObject *modeItem);
