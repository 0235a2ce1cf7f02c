/*
 * Hands out the locks that keep writers and readers of a data folder apart. A writer holds the
 * writing part for its whole work; a reader holds the files part, shared, and first settles an
 * interrupted replacement if it can get the writing part at once.
 */
#include "folderaccess.h"

#include "datafolderreplacement.h"

#include "format/replacementleftovers.h"

#include <QFile>

namespace {

std::string nativePath(const QString &folder)
{
    return QFile::encodeName(folder).toStdString();
}

} // namespace

Result<FolderLock> lockForWriting(const QString &folder)
{
    FolderLock lock = FolderLock::acquire(nativePath(folder), FolderLock::Part::writing,
                                          FolderLock::Mode::exclusive, FolderLockWait);
    if (lock.state() == FolderLock::State::busy)
        return Result<FolderLock>::failure(
            QStringLiteral("%1 is being written by another program; try again when it has "
                           "finished")
                .arg(folder));
    return lock;
}

FolderLock lockForReading(const QString &folder, QString *recoveryError)
{
    const std::string path = nativePath(folder);
    const auto shared = [&] {
        return FolderLock::acquire(path, FolderLock::Part::files, FolderLock::Mode::shared,
                                   FolderLockWait);
    };
    FolderLock files = shared();
    if (!hasReplacementLeftovers(path))
        return files;
    // recoverDataFolder() takes the files part exclusively, and this shared hold would stand in
    // its way.
    files.release();
    // Leftovers while no writer works are a crash's, and are settled as the next writer
    // would; while one works they are its staging, and recovering would undo its work.
    const FolderLock writing = FolderLock::acquire(
        path, FolderLock::Part::writing, FolderLock::Mode::exclusive, std::chrono::milliseconds(0));
    if (writing.state() != FolderLock::State::busy) {
        const Result<RecoveryOutcome> recovered = recoverDataFolder(folder);
        if (!recovered && recoveryError)
            *recoveryError = recovered.error();
    }
    // The writing part, if it was gained, is let go only after this lock is taken, so no writer
    // slips in between.
    return shared();
}
