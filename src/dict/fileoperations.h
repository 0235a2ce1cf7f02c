#pragma once

#include <QByteArrayView>
#include <QString>

// The file operations that change a data folder, behind one interface so that tests can
// make any of them fail, or stop all work after the k-th one as a killed process would.
// Reading goes around it: only what changes the disk counts.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // Creates or truncates `path`, writes all of `bytes`, and flushes them to the disk before
    // returning. On any error the partial file is removed and `error` says why.
    virtual bool writeFile(const QString &path, QByteArrayView bytes, QString *error);
    // Flushes the folder's entries (created, renamed and removed names) to the disk.
    virtual bool syncFolder(const QString &path, QString *error);
    // Renames `from` onto `to`, replacing a file `to` in one step.
    virtual bool rename(const QString &from, const QString &to, QString *error);
    // Removes a file; a file that is not there counts as removed.
    virtual bool remove(const QString &path, QString *error);
    virtual bool makeFolder(const QString &path, QString *error);
    // Removes an empty folder.
    virtual bool removeFolder(const QString &path, QString *error);
};

// The operations on the real file system.
FileOperations &systemFileOperations();

class QFile;

// Opens a regular file for reading. Anything else (a folder, a pipe, a device) is refused
// without being opened, so that reading can never block.
bool openRegularFile(QFile &file, QString *error);
// Reads a whole regular file, as openRegularFile() opens it.
bool readRegularFile(const QString &path, QByteArray *bytes, QString *error);
