#pragma once

#include "checksums.h"
#include "datafiles.h"
#include "linebreaks.h"
#include "result.h"

#include <QString>

#include <array>

struct Dictionary;
class FileOperations;

// What identifies one state of a file on disk. Any write to a file moves its change time,
// which no program can set back; a file put in its place is another file (inode) with a
// change time of its own. Equal identities therefore mean the same bytes, unless the change
// came within the file system's clock tick of the recording: see writeVerificationStamp.
struct FileIdentity {
    qint64 size = -1;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;
    quint64 inode = 0; // 0 where the system has none to tell
    quint64 device = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};
using FolderIdentity = std::array<FileIdentity, DataFileCount>;

// The identities of the seven data files of `folder`; fails for a missing or irregular file.
Result<FolderIdentity> folderIdentity(const QString &folder);

// Where the stamp of `folder` lives: under the user's cache folder, never inside the data
// folder, named after the folder's canonical path.
QString verificationStampPath(const QString &folder);

// A stamp that still matches its folder: where each text store's line index lies in the
// stamp file (line k of store s starts at the byte the k-th word of its index names).
struct VerificationStamp {
    QString stampPath;
    ChecksumWords checksums{};
    std::array<qint64, 3> indexOffsets{}; // dpl.txt, deo.txt, dco.txt
    std::array<qint64, 3> lineCounts{};
    std::array<qint64, 2> entryCounts{}; // tpl.bin, teo.bin
    // Names this state of the folder in files derived from it.
    QByteArray digest;
};

// The stamp of `folder` when every file still has the identity the stamp recorded and
// tcrc.bin still holds its checksum words; a failure says why not (no stamp, a file changed,
// a damaged stamp), and the folder must then be verified in full.
Result<VerificationStamp> matchingVerificationStamp(const QString &folder);

// Records that `dictionary`, loaded from `folder` and verified, is what the folder holds.
// `before` are the identities taken before the load began; nothing is written unless the
// files still have them, and none is written for a file changed within `settleNs` (two
// seconds),
// whose change time a later change in the same clock tick could repeat.
// `indexes` are the line starts of the three text stores as the load read them.
inline constexpr qint64 StampSettleNs = 2'000'000'000;
Status writeVerificationStamp(const QString &folder, const FolderIdentity &before,
                              const Dictionary &dictionary, const LineStartIndexes &indexes,
                              FileOperations &files, qint64 settleNs = StampSettleNs);
