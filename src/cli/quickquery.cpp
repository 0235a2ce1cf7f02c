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

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

// Writes `bytes` under a name of its own beside `path` and renames it onto `path`, without
// waiting for the disk (the stamp recognises what a crash leaves of it). False when the
// folder cannot be made or the file cannot be written; nothing is left behind then.
bool replaceCacheFile(const std::string &path, std::string_view bytes)
{
    std::error_code error;
    const std::filesystem::path target(path);
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return false;
    std::random_device random;
    const std::string temporary =
        path + ".new-" + std::to_string(random()) + std::to_string(random());
    std::FILE *file = std::fopen(temporary.c_str(), "wbx");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool isUtf8(std::string_view text)
{
    std::u16string ignored;
    return utf8ToUtf16(text, ignored);
}

std::optional<std::string> lookupOutput(const QuickQuery &query, const StampedFolder &files)
{
    std::u16string text;
    if (!utf8ToUtf16(query.text, text))
        return std::nullopt;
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

std::optional<int> answerSearchAll(const QuickQuery &query, const std::string &stampPath,
                                   const MatchedStamp &stamp, const OutputSink &print)
{
    std::u16string text;
    if (!utf8ToUtf16(query.text, text))
        return std::nullopt;
    KeyPhrases phrases;
    if (!keyPhrasesFor(text, query.shift, query.ctrl, query.alt, phrases))
        return 0; // a phrase of blanks looks for nothing
    const std::vector<std::u16string_view> views(phrases.phrases.begin(), phrases.phrases.end());
    if (!scansKeyTexts(views))
        return std::nullopt;
    // The side's keys and texts, made by the full tool on its first search of this folder
    // state.
    const std::string keysPath = keyCachePath(stampPath, query.side);
    const std::unique_ptr<MappedFile> keysFile =
        MappedFile::open(keysPath, nullptr, MappedFile::Access::throughout);
    if (!keysFile)
        return std::nullopt;
    const std::optional<KeyCacheContents> keys = keyCacheContents(
        keysFile->bytes(), stamp.digest, stamp.header.entryCounts[query.side == Side::pl ? 0 : 1]);
    if (!keys)
        return std::nullopt;
    // Every row first, each text checked against its block's hash as it is read: a damaged
    // block makes the full tool answer (and write the file anew), before anything is printed.
    std::vector<KeyOffset> rows;
    bool believed = true;
    forEachMatchInKeys(phrases.mode, views, keys->keys, 0, [&](KeyOffset row) {
        believed = keys->entryText(row).has_value();
        if (believed)
            rows.push_back(row);
        return believed;
    });
    if (!believed)
        return std::nullopt;
    constexpr std::size_t Chunk = 1 << 16;
    std::string output;
    output.reserve(2 * Chunk);
    for (const KeyOffset row : rows) {
        char number[24];
        const std::to_chars_result end = std::to_chars(number, number + sizeof number, row);
        output.append(number, std::size_t(end.ptr - number));
        output += '\t';
        output += *keys->entryText(row);
        output += '\n';
        if (output.size() > Chunk) {
            print(output);
            output.clear(); // keeps the buffer
        }
    }
    print(output);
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
    const std::optional<VerifiedFolder> verified = verifyDataFolder(folder);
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
        stampForVerifiedFolder(canonical, *before, *after, now, StampSettleNs, contents);
    if (!bytes || !replaceCacheFile(stampPath, *bytes))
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
    query.folder = defaultDataFolder;
    std::vector<std::string_view> positional;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (!isUtf8(arg))
            return std::nullopt; // the full tool says which argument
        if (optionsEnded || !arg.starts_with('-')) {
            positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg.starts_with("--data=")) {
            query.folder = arg.substr(7);
        } else if (arg == "--data" && i + 1 < arguments.size()) {
            query.folder = arguments[++i];
            if (!isUtf8(query.folder))
                return std::nullopt;
        } else if (search && arg == "--shift") {
            query.shift = true;
        } else if (search && arg == "--ctrl") {
            query.ctrl = true;
        } else if (search && arg == "--alt") {
            query.alt = true;
        } else {
            return std::nullopt; // help, a batch, a negative number, --row, an unknown option
        }
    }
    const std::size_t count = search ? 3 : 2;
    if (positional.size() != count || positional.back() == "-")
        return std::nullopt;
    if (search && positional[1] != "all")
        return std::nullopt;
    if (positional[0] == "pl")
        query.side = Side::pl;
    else if (positional[0] == "eo")
        query.side = Side::eo;
    else
        return std::nullopt;
    query.text = positional.back();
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

std::string dataFolderArgument(const std::vector<std::string_view> &arguments)
{
    std::string folder(defaultDataFolder);
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (arguments[i].starts_with("--data="))
            folder = arguments[i].substr(7);
        else if (arguments[i] == "--data" && i + 1 < arguments.size())
            folder = arguments[++i];
    }
    return folder;
}

std::string quickStampFolder()
{
#if defined(_WIN32) || defined(__APPLE__)
    return {};
#else
    // $XDG_CACHE_HOME, else ~/.cache; then the tool's own folder in it.
    const char *cache = std::getenv("XDG_CACHE_HOME");
    std::string folder;
    if (cache && *cache) {
        folder = cache;
    } else {
        const char *home = std::getenv("HOME");
        if (!home || *home != '/')
            return {};
        folder = std::string(home) + "/.cache";
    }
    if (folder.front() != '/')
        return {};
    return folder + "/tremvik-cli/verified";
#endif
}

std::optional<int> answerQuickQuery(const QuickQuery &query, const std::string &stampFolder,
                                    const OutputSink &print)
{
    if (stampFolder.empty())
        return std::nullopt;
    // Held while the files are matched and read: no writer renames into them meanwhile.
    const FolderLock reading = FolderLock::acquire(query.folder, FolderLock::Part::files,
                                                   FolderLock::Mode::shared, FolderLockWait);
    // The full tool finishes or undoes an interrupted replacement before it answers.
    if (hasReplacementLeftovers(query.folder))
        return std::nullopt;
    std::error_code failed;
    const std::filesystem::path canonicalPath =
        std::filesystem::canonical(query.folder.empty() ? std::string(".") : query.folder, failed);
    if (failed)
        return std::nullopt;
    const std::string canonical = canonicalPath.string();
    const std::string stampPath = stampFolder + '/' + stampFileName(canonical);
    std::optional<MatchedStamp> stamp = matchStampFile(query.folder, canonical, stampPath, nullptr);
    // A lookup needs no more than the stamp: without one, the folder is verified here, unless
    // it is large: the full tool then loads it faster, on huge pages.
    if (!stamp && query.command == QuickQuery::Command::lookup && !isLargeFolder(query.folder))
        stamp = stampAfterVerifying(query.folder, canonical, stampPath);
    if (!stamp)
        return std::nullopt;
    if (query.command == QuickQuery::Command::searchAll)
        return answerSearchAll(query, stampPath, *stamp, print);
    const std::unique_ptr<StampedFolder> files = StampedFolder::open(query.folder, *stamp, nullptr);
    if (!files)
        return std::nullopt;
    const std::optional<std::string> output = lookupOutput(query, *files);
    // A line that did not fit the stamp's index: the full tool reports it and drops the stamp.
    if (!output || !files->readError().empty())
        return std::nullopt;
    print(*output);
    return 0;
}
