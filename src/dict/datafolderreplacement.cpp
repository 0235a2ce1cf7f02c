#include "datafolderreplacement.h"

#include "loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace {

const QString commitMarkName = QStringLiteral("commit.mark");
const QString rollbackMarkName = QStringLiteral("rollback.mark");
const QString temporaryPrefix = QStringLiteral("tmp_");
const QString backupPrefix = QStringLiteral("bak_");
const QString newFileTag = QStringLiteral(" new");
const QString markEnd = QStringLiteral("end");

bool failWith(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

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
    QByteArray bytes;
    if (!readRegularFile(inFolder(folder, commitMarkName), &bytes, nullptr))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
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

// The temporary copies, backups and marks present in `folder`.
QStringList leftoversIn(const QString &folder)
{
    QStringList found;
    for (const QString &name : dataFiles()) {
        for (const QString &prefix : {temporaryPrefix, backupPrefix}) {
            if (exists(inFolder(folder, prefix + name)))
                found << prefix + name;
        }
    }
    for (const QString &mark : {commitMarkName, rollbackMarkName}) {
        if (exists(inFolder(folder, mark)))
            found << mark;
    }
    return found;
}

// Removes every temporary copy and backup. Quiet about failures: what stays is a
// leftover for the next recovery.
bool removeCopies(const QString &folder, FileOperations &files, const QString &prefix)
{
    bool ok = true;
    for (const QString &name : dataFiles()) {
        const QString copy = inFolder(folder, prefix + name);
        if (exists(copy))
            ok = files.remove(copy, nullptr) && ok;
    }
    return ok;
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
bool finishRollback(const QString &folder, FileOperations &files, const CommitMark &mark,
                    QString *error)
{
    bool ok = true;
    for (DataFile file : mark.staged) {
        const QString finalPath = inFolder(folder, dataFileName(file));
        const QString backup = inFolder(folder, backupDataFileName(file));
        if (exists(backup))
            ok = files.rename(backup, finalPath, error) && ok;
        else if (mark.created.count(file) && exists(finalPath))
            ok = files.remove(finalPath, error) && ok;
    }
    if (!ok || !files.syncFolder(folder, error))
        return false;
    removeCopies(folder, files, temporaryPrefix);
    removeCopies(folder, files, backupPrefix);
    return files.syncFolder(folder, error) &&
           files.remove(inFolder(folder, commitMarkName), error) &&
           files.syncFolder(folder, error) &&
           files.remove(inFolder(folder, rollbackMarkName), error) &&
           files.syncFolder(folder, error);
}

bool finishCommit(const QString &folder, FileOperations &files, const CommitMark &mark,
                  QString *error)
{
    for (DataFile file : mark.staged) {
        const QString staged = inFolder(folder, temporaryDataFileName(file));
        if (exists(staged) && !files.rename(staged, inFolder(folder, dataFileName(file)), error))
            return false;
    }
    if (!files.syncFolder(folder, error))
        return false;
    removeCopies(folder, files, backupPrefix);
    return files.syncFolder(folder, error) &&
           files.remove(inFolder(folder, commitMarkName), error) && files.syncFolder(folder, error);
}

bool writeRollbackMark(const QString &folder, FileOperations &files, QString *error)
{
    return files.writeFile(inFolder(folder, rollbackMarkName), {}, error) &&
           files.syncFolder(folder, error);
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

bool DataFolderReplacement::stage(DataFile file, QByteArrayView bytes, QString *error)
{
    m_staged.insert(file); // a failed write removes its partial file; discard() the rest
    return m_files.writeFile(stagedPath(file), bytes, error);
}

void DataFolderReplacement::discard()
{
    if (m_staged.empty())
        return;
    for (DataFile file : m_staged) {
        if (exists(stagedPath(file)))
            m_files.remove(stagedPath(file), nullptr);
        if (exists(path(backupDataFileName(file))))
            m_files.remove(path(backupDataFileName(file)), nullptr);
    }
    m_files.syncFolder(m_folder, nullptr);
    m_staged.clear();
}

bool DataFolderReplacement::commit(QString *error)
{
    if (m_staged.empty())
        return true;
    const auto abandon = [&](const QString &reason) {
        discard();
        return failWith(error, reason);
    };
    QString reason;
    // The staged names must be on the disk before anything points to them.
    if (!m_files.syncFolder(m_folder, &reason))
        return abandon(reason);

    DataFilePaths paths = dataFilePaths(m_folder);
    for (DataFile file : m_staged)
        paths[std::size_t(file)] = stagedPath(file);
    const LoadResult candidate = loadDictionaryFiles(paths);
    if (!candidate.ok())
        return abandon(QStringLiteral("the new set does not verify: ") + candidate.message());

    CommitMark mark{m_staged, {}};
    for (DataFile file : m_staged) {
        const QString finalPath = path(dataFileName(file));
        if (!exists(finalPath)) {
            mark.created.insert(file);
            continue;
        }
        QByteArray old;
        if (!readRegularFile(finalPath, &old, &reason))
            return abandon(QStringLiteral("cannot read %1: %2").arg(finalPath, reason));
        if (!m_files.writeFile(path(backupDataFileName(file)), old, &reason))
            return abandon(reason);
    }
    if (!m_files.syncFolder(m_folder, &reason) ||
        !m_files.writeFile(path(commitMarkName), commitMarkBytes(mark), &reason))
        return abandon(reason);
    if (!m_files.syncFolder(m_folder, &reason)) {
        // The mark may or may not have reached the disk: settle it one way.
        if (writeRollbackMark(m_folder, m_files, nullptr))
            finishRollback(m_folder, m_files, mark, nullptr);
        m_staged.clear();
        return failWith(error, reason);
    }

    // Committed: the staged files are no longer ours to discard.
    m_staged.clear();
    for (DataFile file : mark.staged) {
        if (m_files.rename(path(temporaryDataFileName(file)), path(dataFileName(file)), &reason))
            continue;
        // Undo; when even the mark that says so cannot be written, the commit stands and
        // the next recovery completes it.
        if (writeRollbackMark(m_folder, m_files, nullptr))
            finishRollback(m_folder, m_files, mark, nullptr);
        return failWith(error, reason);
    }
    if (!m_files.syncFolder(m_folder, &reason)) {
        if (writeRollbackMark(m_folder, m_files, nullptr))
            finishRollback(m_folder, m_files, mark, nullptr);
        return failWith(error, reason);
    }
    // The new set is in place; a failure from here on only leaves leftovers that the next
    // recovery removes.
    removeCopies(m_folder, m_files, backupPrefix);
    if (m_files.syncFolder(m_folder, nullptr))
        m_files.remove(path(commitMarkName), nullptr);
    m_files.syncFolder(m_folder, nullptr);
    return true;
}

RecoveryOutcome recoverDataFolder(const QString &folder, FileOperations &files, QString *error)
{
    if (leftoversIn(folder).isEmpty())
        return RecoveryOutcome::NothingToDo;
    const auto failed = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("cannot finish an interrupted replacement in %1: %2")
                         .arg(folder, reason);
        return RecoveryOutcome::Failed;
    };
    const std::optional<CommitMark> mark = readCommitMark(folder);
    const bool rollingBack = exists(inFolder(folder, rollbackMarkName));
    QString reason;
    if (rollingBack) {
        // The mark that lists the files goes before the rollback mark; without it the
        // backups are all back already.
        if (!finishRollback(folder, files, mark.value_or(CommitMark{}), &reason))
            return failed(reason);
        return RecoveryOutcome::RolledBack;
    }
    if (mark && verifiesWith(folder, mark->staged, temporaryPrefix)) {
        if (!finishCommit(folder, files, *mark, &reason))
            return failed(reason);
        return RecoveryOutcome::Completed;
    }
    // Not committed, or the committed set was damaged since: the files under the final
    // names count when they verify, and otherwise the backups when they do.
    const bool currentVerifies = loadDictionaryFiles(folder).ok();
    if (mark && !currentVerifies) {
        if (!verifiesWith(folder, mark->staged, backupPrefix))
            return failed(QStringLiteral("neither the new nor the old set verifies"));
        if (!writeRollbackMark(folder, files, &reason) ||
            !finishRollback(folder, files, *mark, &reason))
            return failed(reason);
        return RecoveryOutcome::RolledBack;
    }
    if (!removeCopies(folder, files, temporaryPrefix) ||
        !removeCopies(folder, files, backupPrefix) || !files.syncFolder(folder, &reason))
        return failed(reason.isEmpty() ? QStringLiteral("cannot remove the leftovers") : reason);
    if (exists(inFolder(folder, commitMarkName)) &&
        (!files.remove(inFolder(folder, commitMarkName), &reason) ||
         !files.syncFolder(folder, &reason)))
        return failed(reason);
    return RecoveryOutcome::Cleaned;
}

bool writeNewDataFolder(const std::vector<QByteArray> &content, const QString &target,
                        FileOperations &files, QString *error)
{
    const QFileInfo info(target);
    const QDir parent = info.dir();
    QTemporaryDir staging(parent.filePath(info.fileName() + QStringLiteral(".new-XXXXXX")));
    if (!staging.isValid())
        return failWith(error, QStringLiteral("cannot create a folder in %1: %2")
                                   .arg(parent.path(), staging.errorString()));
    staging.setAutoRemove(false);
    // Temporary folders are private to their owner; a dictionary folder is readable by all.
    QFile::setPermissions(staging.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther);
    const auto abandon = [&](const QString &reason) {
        for (int i = 0; i < DataFileCount; ++i)
            files.remove(dataFilePath(staging.path(), DataFile(i)), nullptr);
        files.removeFolder(staging.path(), nullptr);
        return failWith(error, reason);
    };
    QString reason;
    for (int i = 0; i < DataFileCount; ++i) {
        if (!files.writeFile(dataFilePath(staging.path(), DataFile(i)), content[std::size_t(i)],
                             &reason))
            return abandon(reason);
    }
    if (!files.syncFolder(staging.path(), &reason))
        return abandon(reason);
    // What lies on the disk is what gets its name: read back and verified.
    const LoadResult written = loadDictionaryFiles(staging.path());
    if (!written.ok())
        return abandon(QStringLiteral("the written dictionary does not verify: ") +
                       written.message());
    if (!files.rename(staging.path(), info.filePath(), &reason))
        return abandon(reason);
    files.syncFolder(parent.path(), nullptr);
    return true;
}

std::optional<std::vector<QByteArray>> readDataFolder(const QString &folder, QString *error)
{
    std::vector<QByteArray> content(DataFileCount);
    for (int i = 0; i < DataFileCount; ++i) {
        QString reason;
        const QString path = dataFilePath(folder, DataFile(i));
        if (!readRegularFile(path, &content[std::size_t(i)], &reason)) {
            failWith(error, path + QStringLiteral(": ") + reason);
            return std::nullopt;
        }
    }
    return content;
}
