#include "datafolderswap.h"

#include "dict/datafiles.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace {

// The files that an update may replace: the five data files and tcrc.bin.
constexpr int ReplaceableFiles = 6;

} // namespace

bool renameOver(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), error);
    return !error;
}

DataFolderSwap::DataFolderSwap(QString folder)
    : m_folder(std::move(folder)), m_renameOver(&renameOver)
{
}

QString DataFolderSwap::temporaryName(int fileIndex)
{
    return QStringLiteral("tmp_") + dataFiles().at(fileIndex);
}

QString DataFolderSwap::backupName(int fileIndex)
{
    return QStringLiteral("bak_") + dataFiles().at(fileIndex);
}

QString DataFolderSwap::path(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

bool DataFolderSwap::replace(QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    QList<int> pending;
    for (int i = 0; i < ReplaceableFiles; ++i) {
        if (QFile::exists(path(temporaryName(i))))
            pending << i;
    }

    // Keep the present files: copies, so the data folder stays complete meanwhile.
    for (int i : std::as_const(pending)) {
        const QString finalPath = path(dataFiles().at(i));
        const QString backup = path(backupName(i));
        QFile::remove(backup);
        if (QFile::exists(finalPath) && !QFile::copy(finalPath, backup)) {
            for (int j : std::as_const(pending))
                QFile::remove(path(backupName(j)));
            return fail(QStringLiteral("cannot keep a copy of %1").arg(finalPath));
        }
    }

    QList<int> replaced;
    for (int i : std::as_const(pending)) {
        if (m_renameOver(path(temporaryName(i)), path(dataFiles().at(i)))) {
            replaced << i;
            continue;
        }
        // Roll back: every file already replaced gets its backup back.
        for (int j : std::as_const(replaced))
            m_renameOver(path(backupName(j)), path(dataFiles().at(j)));
        for (int j : std::as_const(pending)) {
            QFile::remove(path(temporaryName(j)));
            QFile::remove(path(backupName(j)));
        }
        return fail(QStringLiteral("cannot put %1 in place").arg(dataFiles().at(i)));
    }
    for (int i : std::as_const(pending))
        QFile::remove(path(backupName(i)));
    return true;
}

bool recoverInterruptedReplacement(const QString &folder)
{
    const QDir dir(folder);
    bool restored = false;
    for (int i = 0; i < ReplaceableFiles; ++i) {
        const QString backup = dir.filePath(DataFolderSwap::backupName(i));
        if (!QFile::exists(backup))
            continue;
        restored = renameOver(backup, dir.filePath(dataFiles().at(i))) || restored;
    }
    return restored;
}
