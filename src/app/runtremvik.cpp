#include "runtremvik.h"

#include "desktopservices.h"
#include "tfrmtremvik.h"
#include "tremvikapplication.h"
#include "widgets/fonts.h"

#include "datafolder/userdatafolder.h"

#include <QDir>
#include <QIcon>

#include <cstdio>
#include <exception>

namespace {

// Started from the menu, the program runs in the user's own data folder, which it first
// fills with the installed dictionary when it holds none (see prepareUserDataFolder).
// Whatever goes wrong here ends in the load-failure message of the folder it then reads.
void enterUserDataFolder()
{
    const QString folder = userDataFolder();
    const Result<UserDataOutcome> prepared = prepareUserDataFolder(folder, installedDataFolder());
    if (!prepared)
        std::fprintf(stderr, "tremvik: %s\n", qPrintable(prepared.error()));
    QDir::setCurrent(folder);
}

} // namespace

int runTremvik(int argc, char *argv[], DesktopServices &services,
               const std::function<void()> &started)
{
    TremvikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tremvik"));
    // Task bars find the menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tremvik.Tremvik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tremvik.svg")));
    registerTahoma();
    if (QCoreApplication::arguments().contains(QStringLiteral("--user-data")))
        enterUserDataFolder();
    try {
        TfrmTremvik frmTremvik(services);
        if (!frmTremvik.isLoaded())
            return 1;
        frmTremvik.showFramed();
        if (started)
            started();
        return app.exec();
    } catch (const std::bad_alloc &) {
        services.showMessage(nullptr, QStringLiteral("Tremvik"),
                             QStringLiteral("Brak pamięci.\nMankas memoro."), Side::pl);
    } catch (const std::exception &e) {
        services.showMessage(nullptr, QStringLiteral("Tremvik"), QString::fromLocal8Bit(e.what()),
                             Side::pl);
    } catch (...) {
        services.showMessage(nullptr, QStringLiteral("Tremvik"), QString(), Side::pl);
    }
    // The program ends through an error.
    return 1;
}
