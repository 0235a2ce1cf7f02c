#include "desktopservices.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include <cstdlib>

void SystemDesktopServices::showMessage(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool SystemDesktopServices::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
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

void PrintingDesktopServices::showMessage(QWidget *, const QString &title, const QString &text)
{
    const QByteArray line = (title + u'|' + text + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), m_stream);
    std::fflush(m_stream);
}

void PrintingDesktopServices::terminate(int code)
{
    std::exit(code);
}
