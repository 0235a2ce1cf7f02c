#include "readfolder.h"

#include "cachefiles.h"

#include "analysis/headwordtable.h"

#include "format/datafiles.h"
#include "format/fileidentity.h"
#include "format/folderverifier.h"
#include "format/replacementleftovers.h"
#include "format/stampedfolder.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace {

class StampedEntries final : public FolderEntries {
public:
    explicit StampedEntries(std::unique_ptr<StampedFolder> files) : m_files(std::move(files)) {}
    std::ptrdiff_t entryCount(Side side) const override { return m_files->entryCount(side); }
    DictEntry entry(Side side, std::ptrdiff_t row) const override
    {
        return m_files->entry(side, row);
    }
    std::vector<DictEntry> entries(Side side) const override { return m_files->entries(side); }
    std::string_view headword(Side side, std::ptrdiff_t row) const override
    {
        return m_files->headword(side, row);
    }
    std::string_view translation(Side side, std::ptrdiff_t row) const override
    {
        return m_files->translation(side, row);
    }
    std::string_view comment(Side side, std::ptrdiff_t row) const override
    {
        return m_files->comment(side, row);
    }
    std::string readError() const override { return m_files->readError(); }

private:
    std::unique_ptr<StampedFolder> m_files;
};

// The entries of a folder verified in full where no stamp could be written for it (a file
// changed within the settle window, no cache folder): the lines it read, in UTF-8 again.
class LoadedEntries final : public FolderEntries {
public:
    explicit LoadedEntries(FolderContents &contents)
    {
        for (std::size_t s = 0; s < 3; ++s) {
            const DecodedLines &lines = contents.texts[s];
            m_starts[s].reserve(lines.starts.size());
            m_starts[s].push_back(0);
            for (std::size_t k = 0; k < lines.count(); ++k) {
                appendUtf8(std::u16string_view(lines.text)
                               .substr(std::size_t(lines.starts[k]),
                                       std::size_t(lines.starts[k + 1] - lines.starts[k])),
                           m_text[s]);
                m_starts[s].push_back(m_text[s].size());
            }
        }
        m_entries[0] = std::move(contents.entries[0]);
        m_entries[1] = std::move(contents.entries[1]);
    }
    std::ptrdiff_t entryCount(Side side) const override
    {
        return std::ptrdiff_t(m_entries[index(side)].size());
    }
    DictEntry entry(Side side, std::ptrdiff_t row) const override
    {
        return m_entries[index(side)][std::size_t(row)];
    }
    std::vector<DictEntry> entries(Side side) const override { return m_entries[index(side)]; }
    std::string_view headword(Side side, std::ptrdiff_t row) const override
    {
        return line(index(side), entry(side, row).head);
    }
    std::string_view translation(Side side, std::ptrdiff_t row) const override
    {
        return line(1 - index(side), entry(side, row).trans);
    }
    std::string_view comment(Side side, std::ptrdiff_t row) const override
    {
        const std::int32_t c = entry(side, row).comment;
        return c == NoComment ? std::string_view() : line(2, c);
    }

private:
    static std::size_t index(Side side) { return side == Side::pl ? 0 : 1; }
    std::string_view line(std::size_t store, std::int32_t number) const
    {
        const std::vector<std::size_t> &starts = m_starts[store];
        if (number < 0 || std::size_t(number) + 1 >= starts.size())
            return {};
        return std::string_view(m_text[store])
            .substr(starts[std::size_t(number)],
                    starts[std::size_t(number) + 1] - starts[std::size_t(number)]);
    }
    std::array<std::string, 3> m_text;
    std::array<std::vector<std::size_t>, 3> m_starts;
    std::array<std::vector<DictEntry>, 2> m_entries;
};

std::array<std::string, DataFileCount> dataFilePaths(const std::string &folder)
{
    std::array<std::string, DataFileCount> paths;
    for (std::size_t f = 0; f < paths.size(); ++f)
        paths[f] = pathInFolder(folder, dataFileNames[f]);
    return paths;
}

void printFailure(const std::array<std::string, DataFileCount> &paths, const FolderFailure &failed)
{
    const std::string line =
        "tremvik-cli: cannot load dictionaries: " + paths[std::size_t(failed.file)] + ": " +
        failed.reason + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

std::optional<std::string> stampAfterVerifying(const std::string &folder,
                                               std::string_view canonical,
                                               const FolderIdentity &before,
                                               const VerifiedContents &contents,
                                               std::int64_t settleNs)
{
    const Outcome<FolderIdentity> after = folderIdentity(folder);
    if (!after)
        return std::nullopt;
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    return stampForVerifiedFolder(canonical, before, *after, now, settleNs, contents);
}

std::optional<FolderLock> lockUnlessUnsettled(const std::string &folder)
{
    FolderLock lock = FolderLock::acquire(folder, FolderLock::Part::files, FolderLock::Mode::shared,
                                          FolderLockWait);
    if (hasReplacementLeftovers(folder))
        return std::nullopt;
    return lock;
}

ReadFolder::Opening ReadFolder::open(const std::string &folder, const SettleFolder &settle,
                                     IndexCheck check, std::unique_ptr<ReadFolder> &opened)
{
    // Held while the files are matched and read: no writer renames into them meanwhile.
    const std::optional<FolderLock> reading = settle(folder);
    if (!reading)
        return Opening::unsettled;
    std::unique_ptr<ReadFolder> read(new ReadFolder);
    read->m_folder = folder;
    read->m_canonical = canonicalFolder(folder);
    read->m_stampPath = stampPathOfCanonical(read->m_canonical);
    const auto openStamped = [&] {
        if (!read->m_stamp)
            return false;
        std::unique_ptr<StampedFolder> files =
            StampedFolder::open(folder, *read->m_stamp).valueOr(nullptr);
        // What a crash left of a stamp written shortly before is not believed: the folder is
        // then verified in full, and stamped anew.
        if (!files || (check == IndexCheck::whole && !files->wholeIndexIntact())) {
            read->m_stamp.reset();
            return false;
        }
        read->m_entries = std::make_unique<StampedEntries>(std::move(files));
        opened = std::move(read);
        return true;
    };
    const auto matchStamp = [&] {
        Outcome<MatchedStamp> matched =
            matchStampFile(folder, read->m_canonical, read->m_stampPath);
        read->m_stamp.reset();
        if (matched)
            read->m_stamp = std::move(matched).value();
    };
    if (!read->m_stampPath.empty())
        matchStamp();
    if (openStamped())
        return Opening::opened;

    // Verified in full once, and stamped for the next run.
    const std::array<std::string, DataFileCount> paths = dataFilePaths(folder);
    const Outcome<FolderIdentity> before = folderIdentity(folder);
    FolderReading verified = readDataFolder(paths, KeepContents::no, WithLineStarts::yes);
    if (!verified.contents) {
        printFailure(paths, verified.failure);
        return Opening::failed;
    }
    if (before && !read->m_stampPath.empty()) {
        const FolderContents &found = *verified.contents;
        VerifiedContents contents;
        contents.checksums = found.checksums;
        for (std::size_t s = 0; s < 3; ++s)
            contents.lineStarts[s] = found.lineStarts[s];
        contents.lineCounts = found.lineCounts;
        contents.entryCounts = found.entryCounts;
        // Not flushed: the stamp only saves work, and whatever a crash leaves of it fails its
        // hashes and is not believed.
        const std::optional<std::string> bytes =
            stampAfterVerifying(folder, read->m_canonical, *before, contents);
        if (bytes && replaceCacheFile(read->m_stampPath, *bytes, false))
            matchStamp();
        if (openStamped())
            return Opening::opened;
    }
    // No stamp to read through: the lines as the verification reads them.
    verified = readDataFolder(paths, KeepContents::yes, WithLineStarts::no);
    if (!verified.contents) {
        printFailure(paths, verified.failure);
        return Opening::failed;
    }
    read->m_entries = std::make_unique<LoadedEntries>(*verified.contents);
    opened = std::move(read);
    return Opening::opened;
}

int ReadFolder::finish(int code) const
{
    const std::string error = m_entries->readError();
    if (error.empty())
        return code;
    // The stamp goes, so that the next run verifies the folder in full.
    if (m_stamp)
        std::remove(m_stampPath.c_str());
    const std::string line = "tremvik-cli: " + error + "; run the command again\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return 1;
}
