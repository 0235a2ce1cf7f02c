#pragma once

#include <QApplication>

#include <functional>

// Reports an exception that escapes an event handler in a message box; the event loop
// then goes on.
class TremvikApplication final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TremvikApplication)

public:
    TremvikApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the message of an exception in the standard error box.
    static void showException(const QString &message);
    // Replaces how escaped exceptions are reported (tests observe them this way).
    void setExceptionReporter(std::function<void(const QString &)> reporter);

private:
    std::function<void(const QString &)> m_reporter = &TremvikApplication::showException;
};
