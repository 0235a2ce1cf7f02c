// Wiring of the main window's controls to their handlers.
#include "tfrmtremvik.h"

#include "commentcodes.h"
#include "sidepanel.h"
#include "widgets/drawgrid.h"
#include "widgets/editmenu.h"
#include "widgets/entrypainter.h"

#include "dict/qtentrytext.h"
#include "dict/shownseparators.h"
#include "notebooks/tfrmnotebook.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

void TfrmTremvik::connectHandlers(Side side)
{
    SidePanel *c = panel(side);
    c->dgd->setCellPainter(
        [this, side](QPainter &painter, int row, const QRect &cell, DrawGrid::CellState state) {
            dgdplDrawCell(side, painter, row, cell, int(state));
        });
    c->dgd->setRowText([this, side](int row) {
        if (!m_dictionary || row >= m_dictionary->entryCount(side))
            return QString();
        return withSeparatorsShown(entryText(*m_dictionary, side, row));
    });
    c->dgd->setRowToolTip([this, side](int row, int x) {
        if (!m_dictionary || row >= m_dictionary->entryCount(side))
            return QString();
        const Dictionary &d = *m_dictionary;
        const TextWidth width = m_entryPainter->widthFunction();
        return codeExplanationAt(layoutEntryRow(side == Side::pl, row, d.headword(side, row),
                                                d.translation(side, row), d.comment(side, row),
                                                width),
                                 x, width);
    });
    connect(c->dgd, &DrawGrid::clicked, this, &TfrmTremvik::dgdplClick);
    connect(c->dgd, &DrawGrid::doubleClicked, this, [this, side] { dgdplDblClick(side); });
    connect(c->edtWord, &QLineEdit::textChanged, this, [this, side] { edtplWordChange(side); });
    for (QLineEdit *field : {c->edtWord, c->edtPhrase})
        field->installEventFilter(this);
    useEditMenu(c->edtWord, side);
    // The phrase field's menu also holds the search buttons' mode menus.
    useEditMenu(c->edtPhrase, side, [c](QMenu *menu) {
        menu->addSeparator();
        for (QMenu *modes : c->pmnModes)
            menu->addMenu(modes);
    });
    using MouseDown = void (TfrmTremvik::*)(Side, Qt::MouseButton, Qt::KeyboardModifiers, int, int);
    const MouseDown commands[4] = {
        &TfrmTremvik::sbtplSearchMouseDown, &TfrmTremvik::sbtplPrevMouseDown,
        &TfrmTremvik::sbtplNextMouseDown, &TfrmTremvik::sbtplAllMouseDown};
    // A mode menu's item runs its button's command as the click with its modifiers would.
    for (std::size_t b = 0; b < c->pmnModes.size(); ++b) {
        for (QAction *item : c->pmnModes[b]->actions()) {
            const MouseDown command = commands[b];
            const Qt::KeyboardModifiers modifiers = modifiersOf(item);
            connect(item, &QAction::triggered, this, [this, side, command, modifiers] {
                (this->*command)(side, Qt::LeftButton, modifiers, 0, 0);
            });
        }
    }
    // The search buttons act when a mouse button goes down, with the modifiers held then.
    for (QToolButton *button : {c->sbtSearch, c->sbtPrev, c->sbtNext, c->sbtAll})
        button->installEventFilter(this);

    for (QToolButton *view : {c->sbtPolish, c->sbtBoth, c->sbtEsperanto}) {
        const int mode = tagOf(view);
        connect(view, &QToolButton::clicked, this, [this, mode] { sbtplPolishClick(mode); });
    }
    connect(c->sbtNotebook, &QToolButton::clicked, this,
            side == Side::pl ? &TfrmTremvik::sbtplNotebookClick : &TfrmTremvik::sbteoNotebookClick);
    const auto bind = [this, side](auto *control, auto signal, void (TfrmTremvik::*handler)(Side)) {
        connect(control, signal, this, [this, side, handler] { (this->*handler)(side); });
    };
    bind(c->sbtSynchro, &QToolButton::clicked, &TfrmTremvik::sbtplSynchroClick);
    bind(c->mitSynchro, &QAction::triggered, &TfrmTremvik::sbtplSynchroClick);
    bind(c->mitForward, &QAction::triggered, &TfrmTremvik::mitplForwardClick);
    bind(c->mitBack, &QAction::triggered, &TfrmTremvik::mitplBackClick);
    bind(c->sbtClipboard1, &QToolButton::clicked, &TfrmTremvik::sbteoClipboard1Click);
    bind(c->mitCopy1, &QAction::triggered, &TfrmTremvik::sbteoClipboard1Click);
    bind(c->sbtClipboard2, &QToolButton::clicked, &TfrmTremvik::sbteoClipboard2Click);
    bind(c->mitCopy2, &QAction::triggered, &TfrmTremvik::sbteoClipboard2Click);
    bind(c->sbtClipboard3, &QToolButton::clicked, &TfrmTremvik::sbteoClipboard3Click);
    bind(c->mitCopy3, &QAction::triggered, &TfrmTremvik::sbteoClipboard3Click);
    addWordTools(side);
    bind(c->sbtInternet, &QToolButton::clicked, &TfrmTremvik::sbtplInternetClick);
    bind(c->sbtLetter, &QToolButton::clicked, &TfrmTremvik::sbtplLetterClick);
}

// Ctrl+1 to Ctrl+4 in a phrase field open the mode menu of the first, previous, next and
// all buttons under the button.
bool TfrmTremvik::openModeMenu(Side side, const QKeyEvent *key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || key->key() < Qt::Key_1 ||
        key->key() > Qt::Key_4)
        return false;
    const std::size_t b = std::size_t(key->key() - Qt::Key_1);
    const QToolButton *button = panel(side)->searchButtons()[b];
    panel(side)->pmnModes[b]->popup(button->mapToGlobal(QPoint(0, button->height())));
    return true;
}

Side TfrmTremvik::sideOfControl(const QObject *control) const
{
    const auto *widget = qobject_cast<const QWidget *>(control);
    return widget && pnleo->isAncestorOf(widget) ? Side::eo : Side::pl;
}

bool TfrmTremvik::eventFilter(QObject *watched, QEvent *event)
{
    if (!isLoaded())
        return QWidget::eventFilter(watched, event);

    if (auto *field = qobject_cast<QLineEdit *>(watched)) {
        const Side side = sideOfControl(field);
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (field == panel(side)->edtPhrase && openModeMenu(side, key))
                return true;
            if (edtplWordKeyDown(side, key))
                return true;
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter converts x-system pairs in three fields; the Polish headword field
            // leaves it alone.
            if (enter && field != pnlpl->edtWord) {
                edteoWordKeyPress(side, field);
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
            dgdplClick();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    if (auto *button = qobject_cast<QToolButton *>(watched)) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            const Side side = sideOfControl(button);
            const SidePanel *c = panel(side);
            if (button == c->sbtSearch)
                sbtplSearchMouseDown(side, mouse->button(), mouse->modifiers(), at.x(), at.y());
            else if (button == c->sbtPrev)
                sbtplPrevMouseDown(side, mouse->button(), mouse->modifiers(), at.x(), at.y());
            else if (button == c->sbtNext)
                sbtplNextMouseDown(side, mouse->button(), mouse->modifiers(), at.x(), at.y());
            else if (button == c->sbtAll) {
                sbtplAllMouseDown(side, mouse->button(), mouse->modifiers(), at.x(), at.y());
                // The scan lets events through, the release among them, before the button
                // would see this press: seen afterwards, it would leave it drawn down.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
