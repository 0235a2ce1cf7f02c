#include "tremvikapplication.h"

#include <QMessageBox>

#include <exception>

TremvikApplication::TremvikApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TremvikApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        m_reporter(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        m_reporter(QString());
    }
    return false;
}

void TremvikApplication::setExceptionReporter(std::function<void(const QString &)> reporter)
{
    m_reporter = std::move(reporter);
}

void TremvikApplication::showException(const QString &message)
{
    QMessageBox::critical(nullptr, QStringLiteral("Tremvik"), message);
}
