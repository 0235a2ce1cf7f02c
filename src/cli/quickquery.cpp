#include "quickquery.h"

#include "format/entrytext.h"
#include "format/folderlock.h"
#include "format/folderverifier.h"
#include "format/headwordlookup.h"
#include "format/keytextcache.h"
#include "format/mappedfile.h"
#include "format/replacementleftovers.h"
#include "format/stampedfolder.h"
#include "format/utf8text.h"
#include "format/xsystem.h"
#include "query/arguments.h"
#include "query/keysearch.h"
#include "query/queryfolder.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::optional<std::string> lookupOutput(const QuickQuery &query, const StampedFolder &files)
{
    std::u16string text;
    if (!utf8ToUtf16(query.text, text))
        return std::nullopt;
    // As Enter in the window's Esperanto field, the x-system is converted first.
    if (query.side == Side::eo)
        text = convertXSystem(std::move(text));
    std::u16string keys;
    toCollationKeys(text, keys);
    std::u16string head;
    bool decoded = true;
    const std::ptrdiff_t row =
        lookupRowByKeys(files.entryCount(query.side), keys, [&](std::ptrdiff_t r) {
            decoded = utf8ToUtf16(files.headword(query.side, r), text) && decoded;
            toCollationKeys(text, head);
            return std::u16string_view(head);
        });
    // ROW, a tab, the entry's text and a line feed, as the full tool prints an entry.
    std::string output;
    if (row >= 0) {
        output = std::to_string(row) + '\t';
        appendEntryText(files, query.side, row, output);
        output += '\n';
    }
    if (!decoded)
        return std::nullopt;
    return output;
}

std::optional<int> answerSearchAll(const QuickQuery &query, const KeySearch *keys,
                                   const OutputSink &print)
{
    std::u16string text;
    if (!utf8ToUtf16(query.text, text))
        return std::nullopt;
    SearchPhrases phrases;
    if (!searchPhrasesFor(text, query.shift, query.ctrl, query.alt, phrases))
        return 0; // a phrase of blanks looks for nothing
    if (!keys || !phrases.scansKeys())
        return std::nullopt;
    // Every row first, each block of keys checked against its hash as the scan reaches it and
    // each text as it is read: a damaged block makes the full tool answer (and write the file
    // anew), before anything is printed. So the output is made as the texts are checked,
    // while they are in the cache, and kept until the scan is done; past OutputKept bytes
    // only the rows are kept, and their texts are read again.
    constexpr std::size_t Chunk = 1 << 16, OutputKept = std::size_t(8) << 20;
    std::vector<std::string> output(1);
    std::vector<KeyOffset> rows;
    const auto put = [&](KeyOffset row, std::string_view entry) {
        std::string &chunk = output.back();
        char number[24];
        const char *end = std::to_chars(number, number + sizeof number, row).ptr;
        chunk.append(number, std::size_t(end - number));
        chunk += '\t';
        chunk += entry;
        chunk += '\n';
    };
    std::size_t kept = 0;
    bool believed = true;
    keys->forEachFrom(phrases, 0, [&](KeyOffset row) {
        const std::optional<std::string_view> entry = keys->text(row);
        believed = entry.has_value();
        if (!believed)
            return false;
        if (!rows.empty() || kept > OutputKept) {
            rows.push_back(row);
            return true;
        }
        if (output.back().size() > Chunk) {
            kept += output.back().size();
            output.emplace_back().reserve(Chunk + 256);
        }
        put(row, *entry);
        return true;
    });
    if (!believed || keys->damaged())
        return std::nullopt;
    for (std::string &chunk : output) {
        print(chunk);
        chunk = std::string();
    }
    output.resize(1);
    // The texts were read once to check them and have left the cache: each is asked for
    // some rows ahead, so that the copy does not wait for it.
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = 0; i < rows.size(); ++i) {
#if defined(__GNUC__)
        if (i + Ahead < rows.size())
            __builtin_prefetch(keys->text(rows[i + Ahead])->data());
#endif
        put(rows[i], *keys->text(rows[i]));
        if (output.back().size() > Chunk) {
            print(output.back());
            output.back().clear(); // keeps the buffer
        }
    }
    print(output.back());
    return 0;
}

// Verifies `folder` in full as the full tool's load does, stamps it and gives the stamp;
// nothing when it does not verify (the full tool then says why), changed meanwhile or too
// recently, or the stamp cannot be written.
std::optional<MatchedStamp> stampAfterVerifying(const std::string &folder,
                                                const std::string &canonical,
                                                const std::string &stampPath)
{
    const std::optional<FolderIdentity> before = folderIdentity(folder);
    if (!before)
        return std::nullopt;
    const std::optional<FolderContents> verified = verifyDataFolder(folder);
    if (!verified)
        return std::nullopt;
    const std::optional<FolderIdentity> after = folderIdentity(folder);
    if (!after)
        return std::nullopt;
    VerifiedContents contents;
    contents.checksums = verified->checksums;
    for (std::size_t s = 0; s < 3; ++s)
        contents.lineStarts[s] = verified->lineStarts[s];
    contents.lineCounts = verified->lineCounts;
    contents.entryCounts = verified->entryCounts;
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const std::optional<std::string> bytes =
        stampForVerifiedFolder(canonical, *before, *after, now, stampSettleNs(), contents);
    if (!bytes || !replaceCacheFile(stampPath, *bytes, false))
        return std::nullopt;
    return matchStampFile(folder, canonical, stampPath, nullptr);
}

} // namespace

std::optional<QuickQuery> quickQueryArguments(const std::vector<std::string_view> &arguments)
{
    if (arguments.empty())
        return std::nullopt;
    QuickQuery query;
    if (arguments[0] == "lookup")
        query.command = QuickQuery::Command::lookup;
    else if (arguments[0] == "search")
        query.command = QuickQuery::Command::searchAll;
    else
        return std::nullopt;
    const bool search = query.command == QuickQuery::Command::searchAll;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (argumentRefusal(arguments[i], int(i) + 1))
            return std::nullopt; // the full tool says which argument
    }
    const ParsedOptions parsed =
        parseOptions(std::vector<std::string_view>(arguments.begin() + 1, arguments.end()),
                     search ? searchOptions() : lookupOptions());
    // Help, a batch, a negative number, --row, a usage error: the full tool's.
    if (!parsed.error.empty() || parsed.help || parsed.dashedPositional || parsed.value("--row"))
        return std::nullopt;
    const std::vector<std::string> &positional = parsed.positional;
    if (positional.back() == "-" || (search && positional[1] != "all"))
        return std::nullopt;
    if (positional[0] == "pl")
        query.side = Side::pl;
    else if (positional[0] == "eo")
        query.side = Side::eo;
    else
        return std::nullopt;
    query.text = positional.back();
    const std::string *folder = parsed.value("--data");
    query.folder = folder ? *folder : std::string(defaultDataFolder);
    query.shift = parsed.hasFlag("--shift");
    query.ctrl = parsed.hasFlag("--ctrl");
    query.alt = parsed.hasFlag("--alt");
    return query;
}

bool isLargeFolder(const std::string &folder)
{
    std::uintmax_t bytes = 0;
    for (int file = 0; file <= int(DataFile::EsperantoEntries); ++file) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(
            pathInFolder(folder, dataFileNames[std::size_t(file)]), error);
        bytes += error ? 0 : size;
    }
    return bytes >= 4u * 1024 * 1024;
}

namespace {

// The front end's ways through openFolderForQuery: whatever the full tool would settle,
// load or report first is left to it.
struct FrontDoor {
    const QuickQuery &query;
    std::unique_ptr<StampedFolder> files; // a lookup's
    std::unique_ptr<KeySearch> keys;      // a search's: the keys file the full tool made

    bool settle(const std::string &folder) const { return !hasReplacementLeftovers(folder); }
    bool openStamped(FolderForQuery &folder)
    {
        // A search needs the keys file the full tool made, unless it looks for nothing.
        if (query.command == QuickQuery::Command::searchAll) {
            keys = KeySearch::openFile(folder.stampPath, *folder.stamp, query.side);
            return true;
        }
        files = StampedFolder::open(folder.folder, *folder.stamp, nullptr);
        return files != nullptr;
    }
    // A lookup without a stamp verifies the folder here, unless it is large: the full tool
    // then loads it faster, on huge pages.
    bool loadInFull(FolderForQuery &folder)
    {
        if (folder.stamp || folder.stampPath.empty() ||
            query.command != QuickQuery::Command::lookup || isLargeFolder(folder.folder))
            return false;
        folder.stamp = stampAfterVerifying(folder.folder, folder.canonical, folder.stampPath);
        return folder.stamp && openStamped(folder);
    }
};

} // namespace

std::optional<int> answerQuickQuery(const QuickQuery &query, const OutputSink &print)
{
    // Held while the files are matched and read: no writer renames into them meanwhile.
    const FolderLock reading = FolderLock::acquire(query.folder, FolderLock::Part::files,
                                                   FolderLock::Mode::shared, FolderLockWait);
    FolderForQuery folder;
    folder.folder = query.folder;
    FrontDoor door{query, nullptr, nullptr};
    if (!openFolderForQuery(folder, door))
        return std::nullopt;
    if (query.command == QuickQuery::Command::searchAll)
        return answerSearchAll(query, door.keys.get(), print);
    const std::optional<std::string> output = lookupOutput(query, *door.files);
    // A line that did not fit the stamp's index: the full tool reports it and drops the stamp.
    if (!output || !door.files->readError().empty())
        return std::nullopt;
    print(*output);
    return 0;
}
