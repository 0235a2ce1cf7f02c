#pragma once

#include <QString>

#include <functional>

// Puts downloaded files in place of the data files so that a failure leaves the old set.
// For each data file i (0 to 5) whose temporary copy "tmp_" + name exists in `folder`, the
// present file is first kept as "bak_" + name; then each temporary copy is renamed over
// its final name. If any step fails, every file already replaced gets its backup back and
// the temporary copies are removed. The backups are removed once all renames succeeded.
// A replacement cut short by a crash leaves the backups, which
// recoverInterruptedReplacement() puts back.
class DataFolderSwap {
public:
    using RenameOver = std::function<bool(const QString &from, const QString &to)>;

    explicit DataFolderSwap(QString folder);

    // Renames `from` onto `to`, replacing it; tests inject failures here.
    void setRenameOver(RenameOver rename) { m_renameOver = std::move(rename); }

    // True when every temporary copy is in place; false when the old set was restored.
    bool replace(QString *error = nullptr);

    static QString temporaryName(int fileIndex);
    static QString backupName(int fileIndex);

private:
    QString path(const QString &name) const;

    QString m_folder;
    RenameOver m_renameOver;
};

// Renames `from` onto `to`, replacing `to` in one step where the system allows it.
bool renameOver(const QString &from, const QString &to);

// After a replacement that a crash interrupted: when backups are present, they are put
// back (the set they belong to is the last one known complete) and removed.
// Returns true when it restored anything.
bool recoverInterruptedReplacement(const QString &folder);
