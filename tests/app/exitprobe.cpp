// The program's entry with its message boxes written to stdout instead of shown, so that
// a test can run it as a separate process and see how it ends.
#include "app/runtremvik.h"
#include "printingdesktopservices.h"

#include <QCoreApplication>
#include <QTimer>

#include <stdexcept>

int main(int argc, char *argv[])
{
    PrintingDesktopServices services(stdout);
    // With TREMVIK_PROBE_THROW set, an error escapes once the window shows.
    const bool fail = qEnvironmentVariableIsSet("TREMVIK_PROBE_THROW");
    // A start that succeeds runs the event loop; leave it shortly after the window shows.
    return runTremvik(argc, argv, services, [fail] {
        if (fail)
            throw std::runtime_error("probe error");
        QTimer::singleShot(200, qApp, [] { QCoreApplication::quit(); });
    });
}
