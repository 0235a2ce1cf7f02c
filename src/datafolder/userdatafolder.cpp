/*
 * Locates the installed dictionary and the user's folder, and brings the user's copy to a usable
 * state at startup or whenever it is asked to. The checksum file serves as the identity of a
 * dictionary: the record keeps the one last copied, and comparing it with those of both folders
 * tells a new package from a copy changed since. Checks and changes run under one writing lock,
 * and an interrupted replacement is settled before the copy is judged.
 */
#include "userdatafolder.h"

#include "folderaccess.h"

#include "datafolderreplacement.h"
#include "dict/loader.h"
#include "dict/qtdatafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString recordName = QStringLiteral("installed-tcrc.bin");

// Cut to ChecksumFileSize so that bytes after it do not affect comparisons; empty when the file
// cannot be read.
QByteArray checksumBytes(const QString &folder)
{
    const Result<QByteArray> bytes = readRegularFile(dataFilePath(folder, DataFile::Checksums));
    return bytes ? bytes->left(ChecksumFileSize) : QByteArray();
}

} // namespace

QString userDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tremvik"));
}

QString installedDataFolder()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("../share/tremvik/nv"));
    // From /usr/bin this gives /usr/share/tremvik/nv, the ".." resolved by cleanPath.
    if (QFileInfo(beside).isDir())
        return QDir::cleanPath(beside);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("tremvik/nv"),
                                  QStandardPaths::LocateDirectory);
}

Result<UserDataOutcome> prepareUserDataFolder(const QString &userFolder,
                                              const QString &installedFolder, FileOperations &files)
{
    using Outcome = Result<UserDataOutcome>;
    if (!QDir().mkpath(userFolder))
        return Outcome::failure(QStringLiteral("cannot create %1").arg(userFolder));
    const QString nv = QDir(userFolder).filePath(QStringLiteral("nv"));
    const QString record = QDir(userFolder).filePath(recordName);
    // exists() follows links, so a dangling link needs its own test: it counts as present and is
    // not seeded over.
    const auto missing = [&] { return !QFileInfo::exists(nv) && !QFileInfo(nv).isSymLink(); };
    if (missing() && installedFolder.isEmpty())
        return Outcome::failure(QStringLiteral("no installed dictionary to copy"));
    const Result<FolderLock> writing = lockForWriting(nv);
    if (!writing)
        return Outcome::failure(writing.error());

    // Asked again under the lock, since another process may have seeded the folder during the
    // wait.
    if (missing()) {
        const Result<std::vector<QByteArray>> content = readDataFolderBytes(installedFolder);
        if (!content)
            return Outcome::failure(content.error());
        if (Status written = writeNewDataFolder(*content, nv, files); !written)
            return Outcome::failure(written.error());
        // Without the record the copy is simply never upgraded.
        (void)files.writeFile(record,
                              (*content)[std::size_t(DataFile::Checksums)].left(ChecksumFileSize));
        return UserDataOutcome::Seeded;
    }

    (void)recoverDataFolder(nv, files);
    if (installedFolder.isEmpty())
        return UserDataOutcome::Kept;
    const Result<QByteArray> recorded = readRegularFile(record);
    if (!recorded)
        return UserDataOutcome::Kept;
    const QByteArray installed = checksumBytes(installedFolder);
    // With record A, installed B and copy A the upgrade goes on; installed A or copy C keeps the
    // copy. The size test stops an unreadable installed checksum, which is empty, from passing as
    // a new package. Loading the whole dictionary comes last, as the costliest test.
    if (installed.size() < ChecksumFileSize || installed == *recorded ||
        checksumBytes(nv) != *recorded || !loadDictionaryFiles(nv).ok())
        return UserDataOutcome::Kept;

    // Still the copy of an older package, never updated: the new package's dictionary.
    // Whatever fails on the way leaves the user's copy as it was, and it is kept.
    const Result<std::vector<QByteArray>> content = readDataFolderBytes(installedFolder);
    if (!content)
        return UserDataOutcome::Kept;
    // Declared after the lock, so an early return discards the staged files while the lock is
    // still held.
    DataFolderReplacement replacement(nv, files);
    for (int i = 0; i < DataFileCount; ++i) {
        if (!replacement.stage(DataFile(i), (*content)[std::size_t(i)]))
            return UserDataOutcome::Kept;
    }
    // The record follows the commit: written before a commit that fails, it would name B beside
    // copy A, and later runs would see nothing to upgrade.
    if (!replacement.commit())
        return UserDataOutcome::Kept;
    (void)files.writeFile(record, installed);
    return UserDataOutcome::Upgraded;
}
