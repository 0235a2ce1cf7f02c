#pragma once

#include "format/dictentry.h"
#include "format/folderlock.h"
#include "format/side.h"
#include "format/verificationstamp.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The entries of an opened data folder, as the read commands take them: texts in UTF-8,
// as the files hold them (views valid while the folder stays open).
class FolderEntries {
public:
    virtual ~FolderEntries() = default;
    virtual std::ptrdiff_t entryCount(Side side) const = 0;
    virtual DictEntry entry(Side side, std::ptrdiff_t row) const = 0;
    virtual std::vector<DictEntry> entries(Side side) const = 0;
    virtual std::string_view headword(Side side, std::ptrdiff_t row) const = 0;
    virtual std::string_view translation(Side side, std::ptrdiff_t row) const = 0;
    virtual std::string_view comment(Side side, std::ptrdiff_t row) const = 0;
    bool hasComment(Side side, std::ptrdiff_t row) const
    {
        return entry(side, row).comment != NoComment;
    }
    // Empty while every line fitted; else what did not, and the answers given since are not
    // to be trusted.
    virtual std::string readError() const { return {}; }
};

// The stamp of `folder` (canonical path `canonical`), verified in full as `contents` since
// the files had the identities `before`: nothing when a file cannot be read for its identity
// now, changed meanwhile or within `settleNs` before now (see stampForVerifiedFolder).
std::optional<std::string> stampAfterVerifying(const std::string &folder,
                                               std::string_view canonical,
                                               const FolderIdentity &before,
                                               const VerifiedContents &contents,
                                               std::int64_t settleNs = stampSettleNs());

// Takes the reading lock of a folder (a path in the system's encoding of file names) and
// settles what an interrupted replacement left there first; nothing when the caller cannot
// settle it here (the command is then left to whoever can).
using SettleFolder = std::function<std::optional<FolderLock>(const std::string &folder)>;

// The settling of a program without the recovery of replacements: the shared lock, and
// nothing for a folder with leftovers of a replacement (format/replacementleftovers.h).
std::optional<FolderLock> lockUnlessUnsettled(const std::string &folder);

// A data folder opened once for the read commands of one run. When the folder verified in
// full before and its files still match that verification's stamp, the entries are read
// straight from the files; otherwise the folder is verified in full here and stamped for
// the next run, and read through the new stamp (or, where no stamp can be written yet, from
// what the verification read).
class ReadFolder {
public:
    enum class Opening { opened, unsettled, failed };

    // How much of a stamp's index is checked against its hashes at the opening: all of it
    // (a damaged block makes the folder verified in full and stamped anew), or only what is
    // read, as it is read (see FolderEntries::readError), for a run that reads a few lines
    // and can answer again after a misreading.
    enum class IndexCheck { whole, asRead };

    // Opens `folder` (as given, in the system's encoding); a failure is printed on stderr.
    static Opening open(const std::string &folder, const SettleFolder &settle, IndexCheck check,
                        std::unique_ptr<ReadFolder> &opened);

    const FolderEntries &entries() const { return *m_entries; }
    const std::string &folder() const { return m_folder; }
    // The stamp the entries are read through; empty when they come from a verification
    // that could not be stamped.
    const std::optional<MatchedStamp> &stamp() const { return m_stamp; }
    const std::string &stampPath() const { return m_stampPath; }

    // The exit code of a run answered from this folder: a line that did not fit the stamp's
    // index makes the answers untrustworthy; the run fails saying so and the stamp is removed,
    // so that the next run verifies in full.
    int finish(int code) const;

private:
    ReadFolder() = default;
    std::string m_folder, m_canonical, m_stampPath;
    std::optional<MatchedStamp> m_stamp;
    std::unique_ptr<FolderEntries> m_entries;
};
