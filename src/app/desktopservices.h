#pragma once

#include "dict/dictionary.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// What the window asks of the desktop: message boxes, opening addresses and ending the
// process. Tests replace it to answer dialogs and observe them without a modal loop.
// `language` is the side whose language a box speaks, its buttons included.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // A message box with one OK button and no icon.
    virtual void showMessage(QWidget *parent, const QString &title, const QString &text,
                             Side language) = 0;
    // A message box with a button for each of `actions` beside OK; the index of the action
    // chosen, or -1 for OK. Without its own, a plain message that offers none.
    virtual int showMessageWithActions(QWidget *parent, const QString &title, const QString &text,
                                       Side language, const QStringList &actions)
    {
        Q_UNUSED(actions);
        showMessage(parent, title, text, language);
        return -1;
    }
    // A message box with Yes and No buttons and no icon; true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text,
                          Side language) = 0;
    // Hands an address (a web page, a mailto: link) to the user's default program.
    // `failed` runs, later or at once, when no program took it.
    virtual void openUrl(const QString &url, const std::function<void()> &failed) = 0;
    // Ends the process at once with `code`. A test double may record it and return.
    virtual void terminate(int code) = 0;
    virtual void copyToClipboard(const QString &text) = 0;
};

// The narrowest a message box may be, so that its title fits in the title bar.
int messageBoxMinimumWidth(const QString &title, const QFont &font);

// The texts of the standard buttons in a side's language: "Tak"/"Nie", "Jes"/"Ne".
QString standardButtonText(QMessageBox::StandardButton button, Side language);

// The message boxes of the real desktop: no icon, the given buttons with their texts in
// `language`, plain text, and at least messageBoxMinimumWidth() wide.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &title,
                                            const QString &text,
                                            QMessageBox::StandardButtons buttons, Side language);

// The real desktop: modal message boxes, QDesktopServices (xdg-open, watched, on Linux),
// std::exit.
class SystemDesktopServices final : public DesktopServices {
public:
    void showMessage(QWidget *parent, const QString &title, const QString &text,
                     Side language) override;
    int showMessageWithActions(QWidget *parent, const QString &title, const QString &text,
                               Side language, const QStringList &actions) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text,
                  Side language) override;
    void openUrl(const QString &url, const std::function<void()> &failed) override;
    void terminate(int code) override;
    void copyToClipboard(const QString &text) override;
};
