#include "runtremvik.h"

#include "fonts.h"
#include "tfrmtremvik.h"
#include "tremvikapplication.h"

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
        app.exec();
    } catch (const std::exception &e) {
        TremvikApplication::showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TremvikApplication::showException(QString());
    }
    return 0;
}
