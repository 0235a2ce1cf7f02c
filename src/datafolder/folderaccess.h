#pragma once

#include "dict/result.h"
#include "format/folderlock.h"

#include <QString>

// Who may touch a data folder when (see format/folderlock.h): the writers and the readers
// of one folder, in this program's processes, never get in each other's way.

// For a writer (a build, the update, the copy of the installed dictionary): the writing part
// of the lock of `folder`, held until the result goes. Fails when another writer keeps it
// longer than FolderLockWait. Where no lock file can be made, the writer goes on unlocked.
Result<FolderLock> lockForWriting(const QString &folder);

// For a reader, before it opens or loads the files: settles what a replacement cut short
// left in `folder` when no writer is at work (a writer's staged files are its own and are
// left alone: the folder is then read as it is, its old set), and gives the files part of
// the lock, shared, to hold while the files are opened. `recoveryError` gets what the
// recovery could not settle.
FolderLock lockForReading(const QString &folder, QString *recoveryError = nullptr);
