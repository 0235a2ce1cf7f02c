// Wiring of the main window's controls to their handlers.
#include "tfrmtremvik.h"

#include "drawgrid.h"
#include "notebooks/tfrmnotebook.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

void TfrmTremvik::connectHandlers(Side side)
{
    SideControls c = controls(side);
    connect(c.dgd, &DrawGrid::clicked, this, &TfrmTremvik::dgdplClick);
    connect(c.dgd, &DrawGrid::doubleClicked, this, &TfrmTremvik::dgdplDblClick);
    connect(c.edtWord, &QLineEdit::textChanged, this, &TfrmTremvik::edtplWordChange);
    for (QLineEdit *field : {c.edtWord, c.edtPhrase})
        field->installEventFilter(this);
    // The search buttons act when a mouse button goes down, with the modifiers held then.
    for (QToolButton *button : {c.sbtSearch, c.sbtPrev, c.sbtNext, c.sbtAll})
        button->installEventFilter(this);

    connect(c.sbtNotebook, &QToolButton::clicked, this,
            side == Side::pl ? &TfrmTremvik::sbtplNotebookClick : &TfrmTremvik::sbteoNotebookClick);
    connect(c.sbtSynchro, &QToolButton::clicked, this, &TfrmTremvik::sbtplSynchroClick);
    connect(c.mitSynchro, &QAction::triggered, this, &TfrmTremvik::sbtplSynchroClick);
    connect(c.mitForward, &QAction::triggered, this, &TfrmTremvik::mitplForwardClick);
    connect(c.mitBack, &QAction::triggered, this, &TfrmTremvik::mitplBackClick);
    connect(c.sbtClipboard1, &QToolButton::clicked, this, &TfrmTremvik::sbteoClipboard1Click);
    connect(c.mitCopy1, &QAction::triggered, this, &TfrmTremvik::sbteoClipboard1Click);
    connect(c.sbtClipboard2, &QToolButton::clicked, this, &TfrmTremvik::sbteoClipboard2Click);
    connect(c.mitCopy2, &QAction::triggered, this, &TfrmTremvik::sbteoClipboard2Click);
    connect(c.sbtClipboard3, &QToolButton::clicked, this, &TfrmTremvik::sbteoClipboard3Click);
    connect(c.mitCopy3, &QAction::triggered, this, &TfrmTremvik::sbteoClipboard3Click);
    connect(c.sbtInternet, &QToolButton::clicked, this, &TfrmTremvik::sbtplInternetClick);
    connect(c.sbtLetter, &QToolButton::clicked, this, &TfrmTremvik::sbtplLetterClick);
}

bool TfrmTremvik::eventFilter(QObject *watched, QEvent *event)
{
    if (!isLoaded())
        return QWidget::eventFilter(watched, event);

    if (auto *field = qobject_cast<QLineEdit *>(watched)) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (edtplWordKeyDown(field, key))
                return true;
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter converts x-system pairs in three fields; the Polish headword field
            // leaves it alone.
            if (enter && field != edtplWord) {
                edteoWordKeyPress(field);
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
            SideControls c = controls(sideOf(button));
            if (button == c.sbtSearch)
                sbtplSearchMouseDown(button, mouse->button(), mouse->modifiers(), at.x(), at.y());
            else if (button == c.sbtPrev)
                sbtplPrevMouseDown(button, mouse->button(), mouse->modifiers(), at.x(), at.y());
            else if (button == c.sbtNext)
                sbtplNextMouseDown(button, mouse->button(), mouse->modifiers(), at.x(), at.y());
            else if (button == c.sbtAll)
                sbtplAllMouseDown(button, mouse->button(), mouse->modifiers(), at.x(), at.y());
        }
    }
    return QWidget::eventFilter(watched, event);
}
