#include "command.h"
#include "qtoutput.h"
#include "sidearguments.h"

#include "dict/qtdatafiles.h"
#include "update/updatesettings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// Copies a verified dictionary into the folder layout that the update fetches from:
// WEBROOT/esp/util/tremvik/nv/ holding the seven files. The data files go first and
// tcrc.bin and program_id.txt last, so a client that comes meanwhile either sees the old
// checksums or finds every file that the new ones announce (and refuses a mismatch).
int runPublish(const CommandSpec &spec, const ParsedArguments &args)
{
    const QString webroot = args.value(QStringLiteral("--out"));
    if (webroot.isEmpty())
        return usageError(spec, QStringLiteral("--out WEBROOT is required"));
    if (!loadForCommand(args))
        return ExitFailure;
    const QString source = args.value(QStringLiteral("--data"), dataDir());
    const QString target = QDir(webroot).filePath(QStringLiteral("esp/util/tremvik/nv"));
    if (!QDir().mkpath(target)) {
        printErr(QStringLiteral("tremvik-cli: cannot create %1").arg(target));
        return ExitFailure;
    }
    for (int i : {0, 1, 2, 3, 4, 5, 6}) {
        QFile in(dataFilePath(source, DataFile(i)));
        QSaveFile out(dataFilePath(target, DataFile(i)));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
            out.write(in.readAll()) < 0 || !out.commit()) {
            printErr(QStringLiteral("tremvik-cli: cannot publish %1: %2")
                         .arg(dataFiles().at(i), out.errorString()));
            return ExitFailure;
        }
        // Readable by the web server.
        QFile::setPermissions(dataFilePath(target, DataFile(i)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                  QFile::ReadOther);
    }
    qtPrintOut(QStringLiteral("published to %1").arg(target));
    return ExitOk;
}

} // namespace

std::vector<Command> publishCommands()
{
    const CommandSpec spec{QStringLiteral("publish"),
                           QStringLiteral("publish [--data DIR] --out WEBROOT"),
                           QStringLiteral("Verify the dictionary in DIR (default nv/) and copy it "
                                          "to WEBROOT/esp/util/tremvik/nv/, where the update "
                                          "fetches it."),
                           {},
                           {QStringLiteral("--data"), QStringLiteral("--out")},
                           0,
                           0};
    return {{spec, [spec](const ParsedArguments &a) { return runPublish(spec, a); }}};
}
