/*
 * Locates the user's data folder and the installed one, and keeps a copy of the installed
 * dictionary in the user's nv folder. prepareUserDataFolder makes the copy when nv is missing, and
 * replaces it when the installed dictionary has changed but nv has not. A record beside nv,
 * holding the checksums of what was copied, tells these cases apart.
 */
#include "userdatafolder.h"

#include "datafiles.h"
#include "datafolderreplacement.h"
#include "loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString recordName = QStringLiteral("installed-tcrc.bin");

QByteArray checksumBytes(const QString &folder)
{
    QByteArray bytes;
    if (!readRegularFile(dataFilePath(folder, DataFile::Checksums), &bytes, nullptr))
        return {};
    return bytes.left(ChecksumFileSize);
}

} // namespace

QString userDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tremvik"));
}

// A program in /opt/t/bin looks under /opt/t/share first, then in the standard data folders. The
// result is empty when neither has the dictionary, which prepareUserDataFolder accepts.
QString installedDataFolder()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("../share/tremvik/nv"));
    if (QFileInfo(beside).isDir())
        return QDir::cleanPath(beside);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("tremvik/nv"),
                                  QStandardPaths::LocateDirectory);
}

UserDataOutcome prepareUserDataFolder(const QString &userFolder, const QString &installedFolder,
                                      QString *error, FileOperations &files)
{
    const auto failed = [&](const QString &reason) {
        if (error)
            *error = reason;
        return UserDataOutcome::Failed;
    };
    if (!QDir().mkpath(userFolder))
        return failed(QStringLiteral("cannot create %1").arg(userFolder));
    const QString nv = QDir(userFolder).filePath(QStringLiteral("nv"));
    const QString record = QDir(userFolder).filePath(recordName);

    // exists() follows links and is false for one that leads nowhere; the second test keeps such a
    // link from being taken for a missing folder.
    if (!QFileInfo::exists(nv) && !QFileInfo(nv).isSymLink()) {
        if (installedFolder.isEmpty())
            return failed(QStringLiteral("no installed dictionary to copy"));
        QString reason;
        const auto content = readDataFolder(installedFolder, &reason);
        if (!content || !writeNewDataFolder(*content, nv, files, &reason))
            return failed(reason);
        files.writeFile(record, (*content)[std::size_t(DataFile::Checksums)].left(ChecksumFileSize),
                        nullptr);
        return UserDataOutcome::Seeded;
    }

    recoverDataFolder(nv, files);
    if (installedFolder.isEmpty())
        return UserDataOutcome::Kept;
    // Without a readable record nothing shows that nv is an unchanged copy, so it is kept.
    QByteArray recorded;
    if (!readRegularFile(record, &recorded, nullptr))
        return UserDataOutcome::Kept;
    const QByteArray installed = checksumBytes(installedFolder);
    // With A recorded, B installed and A in nv, the upgrade goes on. With C in nv the user's data
    // has changed, and with A installed there is nothing new; both keep nv. Matching checksums
    // alone are not enough: nv must also load and verify.
    if (installed.size() < ChecksumFileSize || installed == recorded ||
        checksumBytes(nv) != recorded || !loadDictionaryFiles(nv).ok())
        return UserDataOutcome::Kept;

    // Still the copy of an older package, never updated: the new package's dictionary.
    QString reason;
    // From here on a failure gives Kept, not Failed, and leaves `error` unset.
    const auto content = readDataFolder(installedFolder, &reason);
    if (!content)
        return UserDataOutcome::Kept;
    DataFolderReplacement replacement(nv, files);
    // Every file is staged before the one commit, so a failed stage returns with nothing
    // committed.
    for (int i = 0; i < DataFileCount; ++i) {
        if (!replacement.stage(DataFile(i), (*content)[std::size_t(i)], &reason))
            return UserDataOutcome::Kept;
    }
    if (!replacement.commit(&reason))
        return UserDataOutcome::Kept;
    files.writeFile(record, installed, nullptr);
    return UserDataOutcome::Upgraded;
}
