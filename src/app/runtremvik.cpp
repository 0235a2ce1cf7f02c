#include "runtremvik.h"

#include "desktopservices.h"
#include "tfrmtremvik.h"
#include "tremvikapplication.h"
#include "widgets/fonts.h"

#include <exception>

int runTremvik(int argc, char *argv[], DesktopServices &services,
               const std::function<void()> &started)
{
    TremvikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tremvik"));
    registerTahoma();
    try {
        TfrmTremvik frmTremvik(services);
        if (!frmTremvik.isLoaded())
            return 1;
        frmTremvik.show();
        if (started)
            started();
        return app.exec();
    } catch (const std::bad_alloc &) {
        services.showMessage(nullptr, QStringLiteral("Tremvik"),
                             QStringLiteral("Brak pamięci.\nMankas memoro."));
    } catch (const std::exception &e) {
        services.showMessage(nullptr, QStringLiteral("Tremvik"), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        services.showMessage(nullptr, QStringLiteral("Tremvik"), QString());
    }
    // The program ends through an error.
    return 1;
}
