// Starts the real program on the dictionary in ./nv, paints the main window once and
// quits: the whole process, timed from outside, is the cold start to the first paint.
//   cd DIR-WITH-nv && /usr/bin/time -f "%e s, %M KB" .../tremvik-coldstart
#include "app/runtremvik.h"
#include "printingdesktopservices.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrintingDesktopServices services(stderr);
    return runTremvik(argc, argv, services, [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmTremvik")
                window->grab(); // paints every visible child once
        }
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}
