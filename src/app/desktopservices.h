#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

// What the window asks of the desktop: message boxes, opening addresses and ending the
// process. Tests replace it to answer dialogs and observe them without a modal loop.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // A message box with one OK button and no icon.
    virtual void showMessage(QWidget *parent, const QString &title, const QString &text) = 0;
    // A message box with Yes and No buttons and no icon; true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
    // Hands an address (a web page, a mailto: link) to the user's default program.
    virtual void openUrl(const QString &url) = 0;
    // Ends the process at once with `code`. A test double may record it and return.
    virtual void terminate(int code) = 0;
    virtual void copyToClipboard(const QString &text) = 0;
};

// The narrowest a message box may be, so that its title fits in the title bar.
int messageBoxMinimumWidth(const QString &title, const QFont &font);

// The message boxes of the real desktop: no icon, the given buttons, plain text, and at
// least messageBoxMinimumWidth() wide.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &title,
                                            const QString &text,
                                            QMessageBox::StandardButtons buttons);

// The real desktop: modal message boxes, QDesktopServices, std::exit.
class SystemDesktopServices final : public DesktopServices {
public:
    void showMessage(QWidget *parent, const QString &title, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    void openUrl(const QString &url) override;
    void terminate(int code) override;
    void copyToClipboard(const QString &text) override;
};
