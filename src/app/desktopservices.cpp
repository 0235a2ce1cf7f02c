#include "desktopservices.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QUrl>

#include <algorithm>

#include <cstdlib>

int messageBoxMinimumWidth(const QString &title, const QFont &font)
{
    // The title bar's font is the window manager's; allow half as much again as ours, and
    // room for its buttons.
    return std::max(240, QFontMetrics(font).horizontalAdvance(title) * 3 / 2 + 160);
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &title,
                                            const QString &text,
                                            QMessageBox::StandardButtons buttons)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, buttons, parent);
    // Texts come from dictionary files and the server: never read them as markup.
    box->setTextFormat(Qt::PlainText);
    // A box as narrow as a short text leaves a window manager no room for its title.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        grid->addItem(new QSpacerItem(messageBoxMinimumWidth(title, box->font()), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

void SystemDesktopServices::showMessage(QWidget *parent, const QString &title, const QString &text)
{
    makeMessageBox(parent, title, text, QMessageBox::Ok)->exec();
}

bool SystemDesktopServices::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    return makeMessageBox(parent, title, text, QMessageBox::Yes | QMessageBox::No)->exec() ==
           QMessageBox::Yes;
}

void SystemDesktopServices::openUrl(const QString &url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void SystemDesktopServices::terminate(int code)
{
    std::exit(code);
}

void SystemDesktopServices::copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
