#pragma once

#include "dict/fileoperations.h"

#include <QString>

// The data folder of an installed program, per user.
//
// The installed dictionary (share/tremvik/nv) cannot be written, so the update could never
// replace it; each user gets a copy in $XDG_DATA_HOME/tremvik/nv instead, and the program
// runs there. Beside the copy, "installed-tcrc.bin" records the checksum file of the
// installed dictionary it was copied from.

// $XDG_DATA_HOME/tremvik (on Linux ~/.local/share/tremvik unless set).
QString userDataFolder();

// The installed dictionary: share/tremvik/nv beside the program's bin folder, else the
// first tremvik/nv in the system's data folders; empty when there is none.
QString installedDataFolder();

enum class UserDataOutcome {
    Kept,     // the user's copy is used as it is
    Seeded,   // there was none: the installed dictionary was copied
    Upgraded, // the installed dictionary changed and the user's copy was still the old one
};

// Makes sure `userFolder` holds a dictionary in "nv/":
// - none yet: the installed one is copied (under a temporary name, verified, renamed into
//   place), so a half copy is never used;
// - the user's copy verifies and is exactly the installed dictionary it was copied from,
//   which has since been replaced by a different one (a new package): the new one takes its
//   place through a DataFolderReplacement;
// - anything else is the user's: a copy the update changed is newer than any package, and a
//   copy that does not verify is left for the load-failure message rather than overwritten.
// Fails when no copy could be made; the folder then holds none.
Result<UserDataOutcome> prepareUserDataFolder(const QString &userFolder,
                                              const QString &installedFolder,
                                              FileOperations &files = systemFileOperations());
