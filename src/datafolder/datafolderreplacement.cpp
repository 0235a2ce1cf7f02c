#include "datafolderreplacement.h"

#include "format/folderlock.h"

#include "dict/loader.h"
#include "format/replacementleftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

const QString commitMarkName = QString::fromUtf8(commitMarkFileName);
const QString rollbackMarkName = QString::fromUtf8(rollbackMarkFileName);
const QString temporaryPrefix = QString::fromUtf8(temporaryFilePrefix);
const QString backupPrefix = QString::fromUtf8(backupFilePrefix);
const QString newFileTag = QStringLiteral(" new");
const QString markEnd = QStringLiteral("end");

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

// What a complete commit mark says: the staged files, and those without an earlier version.
struct CommitMark {
    std::set<DataFile> staged;
    std::set<DataFile> created;
};

QByteArray commitMarkBytes(const CommitMark &mark)
{
    QString text;
    for (DataFile file : mark.staged) {
        text += dataFileName(file);
        if (mark.created.count(file))
            text += newFileTag;
        text += u'\n';
    }
    text += markEnd + u'\n';
    return text.toUtf8();
}

// Nothing when the mark is missing or was cut short while it was written.
std::optional<CommitMark> readCommitMark(const QString &folder)
{
    const Result<QByteArray> bytes = readRegularFile(inFolder(folder, commitMarkName));
    if (!bytes)
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(*bytes).split(u'\n');
    // A complete mark ends with "end" and a line break.
    if (lines.size() < 2 || lines.last() != QString() || lines.at(lines.size() - 2) != markEnd)
        return std::nullopt;
    CommitMark mark;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
        QString name = lines.at(i);
        const bool created = name.endsWith(newFileTag);
        if (created)
            name.chop(newFileTag.size());
        const qsizetype index = dataFiles().indexOf(name);
        if (index < 0)
            return std::nullopt;
        mark.staged.insert(DataFile(index));
        if (created)
            mark.created.insert(DataFile(index));
    }
    return mark;
}

bool hasLeftovers(const QString &folder)
{
    return hasReplacementLeftovers(QFile::encodeName(folder).toStdString());
}

// The files part of the folder's lock, exclusively: what renaming files into place needs.
FolderLock lockFiles(const QString &folder)
{
    return FolderLock::acquire(QFile::encodeName(folder).toStdString(), FolderLock::Part::files,
                               FolderLock::Mode::exclusive, FolderLockWait);
}

// Runs the steps in order and stops at the first that fails.
Status inOrder(std::initializer_list<std::function<Status()>> steps)
{
    for (const auto &step : steps) {
        if (Status status = step(); !status)
            return status;
    }
    return Status::success();
}

// Removes every temporary copy and backup. Failures are reported, but every copy is tried:
// what stays is a leftover for the next recovery.
Status removeCopies(const QString &folder, FileOperations &files, const QString &prefix)
{
    Status result = Status::success();
    for (const QString &name : dataFiles()) {
        const QString copy = inFolder(folder, prefix + name);
        if (!exists(copy))
            continue;
        if (Status removed = files.remove(copy); !removed && result)
            result = removed;
    }
    return result;
}

// The set as it would be with each listed file taken from its copy under `prefix`,
// where that copy exists.
bool verifiesWith(const QString &folder, const std::set<DataFile> &listed, const QString &prefix)
{
    DataFilePaths paths = dataFilePaths(folder);
    for (DataFile file : listed) {
        const QString copy = inFolder(folder, prefix + dataFileName(file));
        if (exists(copy))
            paths[std::size_t(file)] = copy;
    }
    return loadDictionaryFiles(paths).ok();
}

// Puts the old set back. Every step can be repeated: a recovery that is itself cut short
// is finished by the next one.
Status finishRollback(const QString &folder, FileOperations &files, const CommitMark &mark)
{
    for (DataFile file : mark.staged) {
        const QString finalPath = inFolder(folder, dataFileName(file));
        const QString backup = inFolder(folder, backupDataFileName(file));
        Status step = Status::success();
        if (exists(backup))
            step = files.rename(backup, finalPath);
        else if (mark.created.count(file) && exists(finalPath))
            step = files.remove(finalPath);
        if (!step)
            return step;
    }
    return inOrder({
        [&] { return files.syncFolder(folder); },
        [&] { return removeCopies(folder, files, temporaryPrefix); },
        [&] { return removeCopies(folder, files, backupPrefix); },
        [&] { return files.syncFolder(folder); },
        [&] { return files.remove(inFolder(folder, commitMarkName)); },
        [&] { return files.syncFolder(folder); },
        [&] { return files.remove(inFolder(folder, rollbackMarkName)); },
        [&] { return files.syncFolder(folder); },
    });
}

Status finishCommit(const QString &folder, FileOperations &files, const CommitMark &mark)
{
    for (DataFile file : mark.staged) {
        const QString staged = inFolder(folder, temporaryDataFileName(file));
        if (!exists(staged))
            continue;
        if (Status renamed = files.rename(staged, inFolder(folder, dataFileName(file))); !renamed)
            return renamed;
    }
    return inOrder({
        [&] { return files.syncFolder(folder); },
        [&] { return removeCopies(folder, files, backupPrefix); },
        [&] { return files.syncFolder(folder); },
        [&] { return files.remove(inFolder(folder, commitMarkName)); },
        [&] { return files.syncFolder(folder); },
    });
}

Status writeRollbackMark(const QString &folder, FileOperations &files)
{
    return inOrder({
        [&] { return files.writeFile(inFolder(folder, rollbackMarkName), {}); },
        [&] { return files.syncFolder(folder); },
    });
}

// After a failure past the commit point: the old set back, when the mark that says so can
// be written; otherwise the commit stands and the next recovery completes it.
void undoCommitted(const QString &folder, FileOperations &files, const CommitMark &mark)
{
    if (writeRollbackMark(folder, files))
        (void)finishRollback(folder, files, mark);
}

} // namespace

QString temporaryDataFileName(DataFile file)
{
    return temporaryPrefix + dataFileName(file);
}

QString backupDataFileName(DataFile file)
{
    return backupPrefix + dataFileName(file);
}

bool isDataFolderEntry(const QString &name)
{
    if (name == commitMarkName || name == rollbackMarkName)
        return true;
    QStringView plain = name;
    if (plain.startsWith(temporaryPrefix) || plain.startsWith(backupPrefix))
        plain = plain.sliced(temporaryPrefix.size());
    return dataFiles().contains(plain);
}

DataFolderReplacement::DataFolderReplacement(QString folder, FileOperations &files)
    : m_folder(std::move(folder)), m_files(files)
{
}

DataFolderReplacement::~DataFolderReplacement()
{
    discard();
}

QString DataFolderReplacement::path(const QString &name) const
{
    return inFolder(m_folder, name);
}

QString DataFolderReplacement::stagedPath(DataFile file) const
{
    return path(temporaryDataFileName(file));
}

Status DataFolderReplacement::stage(DataFile file, QByteArrayView bytes)
{
    m_staged.insert(file); // a failed write removes its partial file; discard() the rest
    return m_files.writeFile(stagedPath(file), bytes);
}

void DataFolderReplacement::discard()
{
    if (m_staged.empty())
        return;
    // Quiet: what cannot be removed now is a leftover the next recovery removes.
    for (DataFile file : m_staged) {
        if (exists(stagedPath(file)))
            (void)m_files.remove(stagedPath(file));
        if (exists(path(backupDataFileName(file))))
            (void)m_files.remove(path(backupDataFileName(file)));
    }
    (void)m_files.syncFolder(m_folder);
    m_staged.clear();
}

Status DataFolderReplacement::commit()
{
    if (m_staged.empty())
        return Status::success();
    const auto abandon = [&](Status failure) {
        discard();
        return failure;
    };
    // The staged names must be on the disk before anything points to them.
    if (Status synced = m_files.syncFolder(m_folder); !synced)
        return abandon(synced);

    DataFilePaths paths = dataFilePaths(m_folder);
    for (DataFile file : m_staged)
        paths[std::size_t(file)] = stagedPath(file);
    const LoadResult candidate = loadDictionaryFiles(paths);
    if (!candidate.ok())
        return abandon(
            Status::failure(QStringLiteral("the new set does not verify: ") + candidate.message()));

    CommitMark mark{m_staged, {}};
    for (DataFile file : m_staged) {
        const QString finalPath = path(dataFileName(file));
        if (!exists(finalPath)) {
            mark.created.insert(file);
            continue;
        }
        const Result<QByteArray> old = readRegularFile(finalPath);
        if (!old)
            return abandon(
                Status::failure(QStringLiteral("cannot read %1: %2").arg(finalPath, old.error())));
        if (Status kept = m_files.writeFile(path(backupDataFileName(file)), *old); !kept)
            return abandon(kept);
    }
    // From the mark to the last rename no reader opens the files, so none sees half a set.
    const FolderLock filesLock = lockFiles(m_folder);
    if (filesLock.state() == FolderLock::State::busy)
        return abandon(Status::failure(
            QStringLiteral("%1 is being read for too long; try again").arg(m_folder)));
    const Status marked = inOrder({
        [&] { return m_files.syncFolder(m_folder); },
        [&] { return m_files.writeFile(path(commitMarkName), commitMarkBytes(mark)); },
    });
    if (!marked)
        return abandon(marked);
    if (Status synced = m_files.syncFolder(m_folder); !synced) {
        // The mark may or may not have reached the disk: settle it one way.
        m_staged.clear();
        undoCommitted(m_folder, m_files, mark);
        return synced;
    }

    // Committed: the staged files are no longer ours to discard.
    m_staged.clear();
    for (DataFile file : mark.staged) {
        if (Status renamed =
                m_files.rename(path(temporaryDataFileName(file)), path(dataFileName(file)));
            !renamed) {
            undoCommitted(m_folder, m_files, mark);
            return renamed;
        }
    }
    if (Status synced = m_files.syncFolder(m_folder); !synced) {
        undoCommitted(m_folder, m_files, mark);
        return synced;
    }
    // The new set is in place; a failure from here on only leaves leftovers that the next
    // recovery removes.
    (void)inOrder({
        [&] { return removeCopies(m_folder, m_files, backupPrefix); },
        [&] { return m_files.syncFolder(m_folder); },
        [&] { return m_files.remove(path(commitMarkName)); },
        [&] { return m_files.syncFolder(m_folder); },
    });
    return Status::success();
}

Result<RecoveryOutcome> recoverDataFolder(const QString &folder, FileOperations &files)
{
    if (!hasLeftovers(folder))
        return RecoveryOutcome::NothingToDo;
    const auto failed = [&](const QString &reason) {
        return Result<RecoveryOutcome>::failure(
            QStringLiteral("cannot finish an interrupted replacement in %1: %2")
                .arg(folder, reason));
    };
    const FolderLock filesLock = lockFiles(folder);
    if (filesLock.state() == FolderLock::State::busy)
        return failed(QStringLiteral("it is being read for too long"));
    const std::optional<CommitMark> mark = readCommitMark(folder);
    if (exists(inFolder(folder, rollbackMarkName))) {
        // The mark that lists the files goes before the rollback mark; without it the
        // backups are all back already.
        if (Status done = finishRollback(folder, files, mark.value_or(CommitMark{})); !done)
            return failed(done.error());
        return RecoveryOutcome::RolledBack;
    }
    if (mark && verifiesWith(folder, mark->staged, temporaryPrefix)) {
        if (Status done = finishCommit(folder, files, *mark); !done)
            return failed(done.error());
        return RecoveryOutcome::Completed;
    }
    // Not committed, or the committed set was damaged since: the files under the final
    // names count when they verify, and otherwise the backups when they do.
    if (mark && !loadDictionaryFiles(folder).ok()) {
        if (!verifiesWith(folder, mark->staged, backupPrefix))
            return failed(QStringLiteral("neither the new nor the old set verifies"));
        const Status done = inOrder({
            [&] { return writeRollbackMark(folder, files); },
            [&] { return finishRollback(folder, files, *mark); },
        });
        if (!done)
            return failed(done.error());
        return RecoveryOutcome::RolledBack;
    }
    const Status cleaned = inOrder({
        [&] { return removeCopies(folder, files, temporaryPrefix); },
        [&] { return removeCopies(folder, files, backupPrefix); },
        [&] { return files.syncFolder(folder); },
        [&] {
            // The mark goes last: until then the leftovers are recognised as such.
            return exists(inFolder(folder, commitMarkName))
                       ? files.remove(inFolder(folder, commitMarkName))
                       : Status::success();
        },
        [&] { return files.syncFolder(folder); },
    });
    if (!cleaned)
        return failed(cleaned.error());
    return RecoveryOutcome::Cleaned;
}

DataFileMaker dataFilesOf(std::vector<QByteArray> content)
{
    auto shared = std::make_shared<std::vector<QByteArray>>(std::move(content));
    return [shared](const PutDataFile &put) {
        for (int i = 0; i < DataFileCount && std::size_t(i) < shared->size(); ++i) {
            QByteArray &bytes = (*shared)[std::size_t(i)];
            if (Status written = put(DataFile(i), bytes); !written)
                return written;
            bytes = QByteArray();
        }
        return Status::success();
    };
}

Status writeNewDataFolder(std::vector<QByteArray> content, const QString &target,
                          FileOperations &files)
{
    return writeNewDataFolder(dataFilesOf(std::move(content)), target, files);
}

Status writeNewDataFolder(const DataFileMaker &make, const QString &target, FileOperations &files)
{
    const QFileInfo info(target);
    const QDir parent = info.dir();
    QTemporaryDir staging(parent.filePath(info.fileName() + QStringLiteral(".new-XXXXXX")));
    if (!staging.isValid())
        return Status::failure(QStringLiteral("cannot create a folder in %1: %2")
                                   .arg(parent.path(), staging.errorString()));
    staging.setAutoRemove(false);
    // Temporary folders are private to their owner; a dictionary folder is readable by all.
    QFile::setPermissions(staging.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther);
    const auto abandon = [&](Status failure) {
        (void)removeDataFolder(staging.path(), files);
        return failure;
    };
    std::array<bool, DataFileCount> made{};
    const PutDataFile put = [&](DataFile file, QByteArrayView bytes) {
        const auto i = std::size_t(file);
        if (i >= made.size() || made[i])
            return Status::failure(QStringLiteral("%1 was made twice").arg(dataFileName(file)));
        made[i] = true;
        return files.writeFile(dataFilePath(staging.path(), file), bytes);
    };
    if (Status all = make(put); !all)
        return abandon(all);
    for (int i = 0; i < DataFileCount; ++i) {
        if (!made[std::size_t(i)])
            return abandon(Status::failure(
                QStringLiteral("%1 was not made").arg(dataFileName(DataFile(i)))));
    }
    if (Status synced = files.syncFolder(staging.path()); !synced)
        return abandon(synced);
    // What lies on the disk is what gets its name: read back and verified, a file at a
    // time, without a second copy of the whole dictionary.
    const LoadResult written = verifyDictionaryFiles(staging.path());
    if (!written.failedFile.isEmpty())
        return abandon(Status::failure(QStringLiteral("the written dictionary does not verify: ") +
                                       written.message()));
    if (Status renamed = files.rename(staging.path(), info.filePath()); !renamed)
        return abandon(renamed);
    (void)files.syncFolder(parent.path());
    return Status::success();
}

Status removeDataFolder(const QString &folder, FileOperations &files)
{
    for (int i = 0; i < DataFileCount; ++i) {
        if (Status removed = files.remove(dataFilePath(folder, DataFile(i))); !removed)
            return removed;
    }
    return files.removeFolder(folder);
}

Result<std::vector<QByteArray>> readDataFolderBytes(const QString &folder)
{
    std::vector<QByteArray> content(DataFileCount);
    for (int i = 0; i < DataFileCount; ++i) {
        const QString path = dataFilePath(folder, DataFile(i));
        Result<QByteArray> bytes = readRegularFile(path);
        if (!bytes)
            return Result<std::vector<QByteArray>>::failure(path + QStringLiteral(": ") +
                                                            bytes.error());
        content[std::size_t(i)] = std::move(bytes).value();
    }
    return content;
}
