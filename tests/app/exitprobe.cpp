// The program's entry with its message boxes written to stdout instead of shown, so that
// a test can run it as a separate process and see how it ends.
#include "app/desktopservices.h"
#include "app/runtremvik.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class PrintingDesktopServices final : public DesktopServices {
public:
    void showMessage(QWidget *, const QString &title, const QString &text) override
    {
        std::fputs(qPrintable(title + u'|' + text + u'\n'), stdout);
        std::fflush(stdout);
    }
    bool askYesNo(QWidget *, const QString &, const QString &) override { return false; }
    void openUrl(const QString &) override {}
    void terminate(int code) override { std::exit(code); }
    void copyToClipboard(const QString &) override {}
};

} // namespace

int main(int argc, char *argv[])
{
    PrintingDesktopServices services;
    // A start that succeeds runs the event loop; leave it shortly after the window shows.
    return runTremvik(argc, argv, services,
                      [] { QTimer::singleShot(200, qApp, [] { QCoreApplication::quit(); }); });
}
