#include "desktopservices.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

#include <cstdlib>

int messageBoxMinimumWidth(const QString &title, const QFont &font)
{
    // The title bar's font is the window manager's; allow half as much again as ours, and
    // room for its buttons.
    return std::max(240, QFontMetrics(font).horizontalAdvance(title) * 3 / 2 + 160);
}

QString standardButtonText(QMessageBox::StandardButton button, Side language)
{
    const bool pl = language == Side::pl;
    switch (button) {
    case QMessageBox::Yes:
        return pl ? QStringLiteral("Tak") : QStringLiteral("Jes");
    case QMessageBox::No:
        return pl ? QStringLiteral("Nie") : QStringLiteral("Ne");
    case QMessageBox::Ok:
        return pl ? QStringLiteral("OK") : QStringLiteral("Bone");
    default:
        return {};
    }
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &title,
                                            const QString &text,
                                            QMessageBox::StandardButtons buttons, Side language)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, buttons, parent);
    // Qt names its buttons in English unless a translation is loaded, and no one
    // translation fits a window that speaks two languages.
    for (QAbstractButton *button : box->buttons()) {
        const QString caption = standardButtonText(box->standardButton(button), language);
        if (!caption.isEmpty())
            button->setText(caption);
    }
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

void SystemDesktopServices::showMessage(QWidget *parent, const QString &title, const QString &text,
                                        Side language)
{
    makeMessageBox(parent, title, text, QMessageBox::Ok, language)->exec();
}

int SystemDesktopServices::showMessageWithActions(QWidget *parent, const QString &title,
                                                  const QString &text, Side language,
                                                  const QStringList &actions)
{
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(parent, title, text, QMessageBox::Ok, language);
    QList<QAbstractButton *> buttons;
    for (const QString &action : actions)
        buttons << box->addButton(action, QMessageBox::ActionRole);
    box->setDefaultButton(QMessageBox::Ok);
    box->exec();
    return int(buttons.indexOf(box->clickedButton()));
}

bool SystemDesktopServices::askYesNo(QWidget *parent, const QString &title, const QString &text,
                                     Side language)
{
    return makeMessageBox(parent, title, text, QMessageBox::Yes | QMessageBox::No, language)
               ->exec() == QMessageBox::Yes;
}

void SystemDesktopServices::openUrl(const QString &url, const std::function<void()> &failed)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt starts xdg-open detached and calls that a success, so when no program takes the
    // address the user sees nothing. Started here its exit code says so. A program it
    // starts in the foreground outlives it: only xdg-open itself is stopped when Tremvik
    // ends first.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        auto *process = new QProcess(QCoreApplication::instance());
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed](int code, QProcess::ExitStatus status) {
                             if ((code != 0 || status != QProcess::NormalExit) && failed)
                                 failed();
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failed](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             if (failed)
                                 failed();
                             process->deleteLater();
                         });
        process->start(opener, {QUrl(url).toString(QUrl::FullyEncoded)});
        return;
    }
#endif
    if (!QDesktopServices::openUrl(QUrl(url)) && failed)
        failed();
}

void SystemDesktopServices::terminate(int code)
{
    std::exit(code);
}

void SystemDesktopServices::copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
