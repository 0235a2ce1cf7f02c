#include "runtremvik.h"

#include "commandline.h"
#include "desktopservices.h"
#include "singleinstance.h"
#include "tfrmtremvik.h"
#include "tremvikapplication.h"
#include "userdatarestore.h"
#include "widgets/fonts.h"

#include "datafolder/userdatafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace {

// Started from the menu, the program runs in the user's own data folder, which it first
// fills with the installed dictionary when it holds none (see prepareUserDataFolder).
// Whatever goes wrong here ends in the load-failure message of the folder it then reads.
void enterUserDataFolder(const QString &folder, const QString &installed)
{
    const Result<UserDataOutcome> prepared = prepareUserDataFolder(folder, installed);
    if (!prepared)
        std::fprintf(stderr, "tremvik: %s\n", qPrintable(prepared.error()));
    QDir::setCurrent(folder);
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int runTremvik(int argc, char *argv[], DesktopServices &services,
               const std::function<void()> &started)
{
    const CommandLine line = parseCommandLine(argumentsOf(argc, argv));
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(commandLineHelp().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(commandLineVersion().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::UsageError:
        std::fprintf(stderr, "tremvik: %s\nTry 'tremvik --help'.\n", qPrintable(line.error));
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    // A window that runs already takes the arguments; this start then ends at once,
    // before it has even connected to the display.
    SingleInstance instance;
    const QString socket = SingleInstance::defaultSocketName();
    switch (instance.lockAndHandOver(socket, line.forwarded())) {
    case SingleInstance::Claim::HandedOver:
        return 0;
    case SingleInstance::Claim::NoAnswer:
        std::fputs("tremvik: the window that runs does not answer; starting another\n", stderr);
        break;
    default:
        break;
    }

    TremvikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tremvik"));
    // Task bars find the menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tremvik.Tremvik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tremvik.svg")));
    registerTahoma();
    if (instance.isLocked() && !instance.listen())
        std::fputs("tremvik: cannot listen for later starts\n", stderr);

    // Started anywhere without a dictionary below it, an installed program runs on the
    // user's copy as the menu entry does.
    QString installed = installedDataFolder();
    if (QFileInfo(installed) == QFileInfo(QDir(userDataFolder()).filePath(QStringLiteral("nv"))))
        installed.clear(); // found among the data folders, but it is the user's own copy
    const bool here = QFileInfo::exists(QStringLiteral("nv"));
    const bool userData = line.userData || (!here && !installed.isEmpty());
    TfrmTremvik::LoadRepair repair;
    if (userData) {
        const QString folder = userDataFolder();
        enterUserDataFolder(folder, installed);
        const Side language = line.side.value_or(Side::pl);
        repair = [&services, folder, installed, language] {
            return offerUserDataRestore(services, folder, installed, language);
        };
    }
    try {
        TfrmTremvik frmTremvik(services, {}, repair);
        if (!frmTremvik.isLoaded())
            return 1;
        QObject::connect(&instance, &SingleInstance::received, &frmTremvik,
                         &TfrmTremvik::takeArguments);
        if (line.selection)
            frmTremvik.showSelection();
        else if (!line.word.isEmpty())
            frmTremvik.showWord(line.word, line.side);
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
