#pragma once

#include "dict/fileoperations.h"
#include "dict/qtdatafiles.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

#include <optional>
#include <set>
#include <vector>

// Replaces some of the seven files of a data folder so that the folder holds the complete
// old set or the complete new set, once recoverDataFolder() has looked at it: after any
// failure, and after the process was killed following any single file operation.
//
// How it goes (every name lives in the data folder; every write is flushed to the disk
// and the folder is flushed after each step):
//  1. stage(): each new file is written as "tmp_" + its name.
//  2. commit() loads the set as it will be (the staged files, the others as they are)
//     from the disk and verifies it; a set that does not verify is never put in place.
//  3. Each file about to be replaced is copied to "bak_" + its name.
//  4. The commit point: "commit.mark" is written. It lists the staged files, marks those
//     that had no earlier version, and ends with the line "end"; a mark without it was cut
//     short and does not count. From here on the new set is the one that counts.
//  5. Each "tmp_" file is renamed over its final name.
//  6. The backups are removed, and "commit.mark" last.
// A failure in step 5 writes "rollback.mark": from then on the old set counts, the backups
// are renamed back, and the marks are removed, "rollback.mark" last.
class DataFolderReplacement {
public:
    explicit DataFolderReplacement(QString folder, FileOperations &files = systemFileOperations());
    ~DataFolderReplacement(); // discards what was staged and not committed
    DataFolderReplacement(const DataFolderReplacement &) = delete;
    DataFolderReplacement &operator=(const DataFolderReplacement &) = delete;

    // Writes the new content of `file` under its temporary name.
    Status stage(DataFile file, QByteArrayView bytes);
    // Where a staged file lies until it is put in place.
    QString stagedPath(DataFile file) const;

    // Verifies the new set and puts every staged file in place. False when it did not
    // verify or could not be put in place; the folder then holds the old set.
    Status commit();
    // Removes the staged files.
    void discard();

private:
    QString path(const QString &name) const;

    QString m_folder;
    FileOperations &m_files;
    std::set<DataFile> m_staged;
};

QString temporaryDataFileName(DataFile file); // "tmp_" + name
QString backupDataFileName(DataFile file);    // "bak_" + name

enum class RecoveryOutcome {
    NothingToDo, // no leftovers of a replacement
    Cleaned,     // leftovers of a replacement that never reached its commit point removed
    Completed,   // a committed replacement finished: the new set is in place
    RolledBack,  // a replacement that was being undone finished: the old set is in place
};

// Finishes or undoes whatever a replacement cut short left in `folder`, deciding from what
// is on the disk: the marks, and whether the set they point to verifies. It never turns a
// set that verifies into one that does not; when neither set verifies, or the disk refuses,
// it fails and leaves what it could not settle.
Result<RecoveryOutcome> recoverDataFolder(const QString &folder,
                                          FileOperations &files = systemFileOperations());

// The names a data folder may hold: the seven files, their temporary copies and backups,
// and the two marks.
bool isDataFolderEntry(const QString &name);

// Writes a complete data folder at `target`, which must not exist yet: the files are
// written under a temporary name beside it ("NAME.new-XXXXXX"), read back and verified,
// and the folder is renamed into place in one step, so `target` is either missing or
// complete and verified.
// Each file's bytes are released once written, before the set is read back.
Status writeNewDataFolder(std::vector<QByteArray> content, const QString &target,
                          FileOperations &files);

// Gives the bytes of one data file to be written; a failure stops the writing.
using PutDataFile = std::function<Status(DataFile file, QByteArrayView bytes)>;
// Makes the seven files, in any order, giving each to `put` as soon as its bytes are made,
// so that a large dictionary never lies in memory whole.
using DataFileMaker = std::function<Status(const PutDataFile &put)>;
// The same, the files made by `make`; every one of the seven must be put, once.
Status writeNewDataFolder(const DataFileMaker &make, const QString &target, FileOperations &files);
// A maker that puts the bytes of `content` (in the order of dataFiles()), each released
// once it is written.
DataFileMaker dataFilesOf(std::vector<QByteArray> content);

// Removes a folder that holds nothing but data files (a staging folder), files first.
Status removeDataFolder(const QString &folder, FileOperations &files);

// The bytes of the seven files of `folder`, in the order of dataFiles().
Result<std::vector<QByteArray>> readDataFolderBytes(const QString &folder);
