#pragma once

#include "datafiles.h"
#include "outcome.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What identifies one state of a file on disk. Any write to a file moves its change time,
// which no program can set back; a file put in its place is another file (inode) with a
// change time of its own. Equal identities therefore mean the same bytes, unless the change
// came within the file system's clock tick of the recording: see writeVerificationStamp.
struct FileIdentity {
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0; // since the epoch
    std::int64_t changedNs = 0;
    std::uint64_t inode = 0; // 0 where the system has none to tell
    std::uint64_t device = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};
using FolderIdentity = std::array<FileIdentity, DataFileCount>;

// The identity of the regular file at `path` (in the system's encoding of file names);
// nothing for a missing or irregular file.
std::optional<FileIdentity> fileIdentity(const std::string &path);

#if !defined(_WIN32)
// The identity of the file open as `fd`, so that what is read is the file that was matched,
// whatever its name points to meanwhile; nothing for an irregular file.
std::optional<FileIdentity> openFileIdentity(int fd);
#endif

// The identities of the seven data files of `folder`; a failure ("PATH is not a regular
// file") when one is missing or irregular.
Outcome<FolderIdentity> folderIdentity(std::string_view folder);
