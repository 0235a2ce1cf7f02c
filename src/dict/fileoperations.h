#pragma once

#include "result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

// Whether a write waits until its bytes are on the disk.
enum class Flush { toDisk, never };

// The file operations that change a data folder, behind one interface so that tests can
// make any of them fail, or stop all work after the k-th one as a killed process would.
// Reading goes around it: only what changes the disk counts.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // Creates or truncates `path`, writes all of `bytes`, and (unless told never to) flushes
    // them to the disk before returning. On any error the partial file is removed.
    virtual Status writeFile(const QString &path, QByteArrayView bytes,
                             Flush flush = Flush::toDisk);
    // Flushes the folder's entries (created, renamed and removed names) to the disk.
    virtual Status syncFolder(const QString &path);
    // Renames `from` onto `to`, replacing a file `to` in one step.
    virtual Status rename(const QString &from, const QString &to);
    // Removes a file; a file that is not there counts as removed.
    virtual Status remove(const QString &path);
    virtual Status makeFolder(const QString &path);
    // Removes an empty folder.
    virtual Status removeFolder(const QString &path);
};

// The operations on the real file system.
FileOperations &systemFileOperations();

// Replaces the cache file `path` by `bytes` as query/cachefiles.h's replaceCacheFile does,
// through `files`; the failure says which step failed. A data folder's files go through
// DataFolderReplacement.
Status qtReplaceCacheFile(FileOperations &files, const QString &path, QByteArrayView bytes,
                          Flush flush = Flush::toDisk);

class QFile;

// Opens a regular file for reading. Anything else (a folder, a pipe, a device) is refused
// without being opened, so that reading can never block.
// `extra` adds open flags to ReadOnly (such as Unbuffered).
Status openRegularFile(QFile &file, QIODevice::OpenMode extra = {});
// Reads a whole regular file, as openRegularFile() opens it.
Result<QByteArray> readRegularFile(const QString &path);
