#pragma once

#include "format/linelist.h"
#include "format/side.h"
#include "format/verificationstamp.h"
#include "qtchecksums.h"
#include "qtdatafiles.h"
#include "result.h"

#include <QString>

#include <array>

struct Dictionary;
class FileOperations;

// The identities of the seven data files of `folder`; fails for a missing or irregular file.
Result<FolderIdentity> qtFolderIdentity(const QString &folder);

// Where stamps live: the user's cache folder of the command-line tool.
QString verificationStampFolder();

// Where the stamp of `folder` lives: under the user's cache folder, never inside the data
// folder, named after the folder's canonical path.
QString verificationStampPath(const QString &folder);

// A stamp that still matches its folder: where each text store's line index lies in the
// stamp file (line k of store s starts at the byte the k-th word of its index names).
struct VerificationStamp {
    QString stampPath;
    MatchedStamp matched;

    qint64 entryCount(Side side) const
    {
        return qint64(matched.header.entryCounts[side == Side::pl ? 0 : 1]);
    }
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
Status writeVerificationStamp(const QString &folder, const FolderIdentity &before,
                              const Dictionary &dictionary, const LineStartIndexes &indexes,
                              FileOperations &files, qint64 settleNs = stampSettleNs());
