/*
 * Answers a single lookup straight from a stamped folder, in standard C++ only.
 * quickLookupArguments turns the command line into a QuickLookup, quickStampFolder finds where
 * stamps are kept, and quickLookupOutput matches the stamp, searches the headwords by collation
 * keys and builds the line to print. At each stage an empty result means that the quick path gives
 * up, so nothing is printed here and the caller can still turn to the full tool.
 */
#include "quicklookup.h"

#include "dict/entrytextformat.h"
#include "dict/stampedfolder.h"
#include "dict/utf8text.h"
#include "lookup/keylookup.h"

#include <cstdlib>
#include <filesystem>

namespace {

bool isUtf8(std::string_view text)
{
    std::u16string ignored;
    return utf8ToUtf16(text, ignored);
}

// Whether an interrupted replacement left anything in `folder`: the full tool finishes or
// undoes it before it answers.
bool hasReplacementLeftovers(std::string_view folder)
{
    std::error_code error;
    // A check that fails counts as a leftover, so a folder that cannot be examined is not answered
    // here. The check runs before `error` is read, so the error is the one for this name.
    const auto exists = [&](std::string_view name) {
        return std::filesystem::exists(pathInFolder(folder, name), error) || error;
    };
    for (std::string_view name : dataFileNames) {
        for (std::string_view prefix : {temporaryFilePrefix, backupFilePrefix}) {
            if (exists(std::string(prefix) + std::string(name)))
                return true;
        }
    }
    return exists(commitMarkFileName) || exists(rollbackMarkFileName);
}

} // namespace

std::optional<QuickLookup> quickLookupArguments(const std::vector<std::string_view> &arguments)
{
    if (arguments.empty() || arguments[0] != "lookup")
        return std::nullopt;
    QuickLookup lookup;
    lookup.folder = defaultDataFolder;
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
            // Skips the seven characters of "--data=", so "--data=nv" gives "nv". The last --data
            // given wins.
            lookup.folder = arg.substr(7);
        } else if (arg == "--data" && i + 1 < arguments.size()) {
            // The next argument is the value even when it starts with a dash. Advancing `i` skips
            // the check at the top of the loop, hence the separate one here.
            lookup.folder = arguments[++i];
            if (!isUtf8(lookup.folder))
                return std::nullopt;
        } else {
            return std::nullopt; // help, a batch, a negative number, an unknown option
        }
    }
    // A lone "-" gets this far only after "--"; before that it is refused as an option.
    if (positional.size() != 2 || positional[1] == "-")
        return std::nullopt;
    if (positional[0] == "pl")
        lookup.side = Side::pl;
    else if (positional[0] == "eo")
        lookup.side = Side::eo;
    else
        return std::nullopt;
    lookup.text = positional[1];
    return lookup;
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
    // A relative cache path such as "cache" gives no folder. Neither branch above leaves `folder`
    // empty, so front() has a character to read.
    if (folder.front() != '/')
        return {};
    return folder + "/tremvik-cli/verified";
#endif
}

std::optional<std::string> quickLookupOutput(const QuickLookup &lookup,
                                             const std::string &stampFolder)
{
    if (stampFolder.empty() || hasReplacementLeftovers(lookup.folder))
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path canonicalPath =
        std::filesystem::canonical(lookup.folder.empty() ? std::string(".") : lookup.folder, error);
    if (error)
        return std::nullopt;
    // Stamps are named by the canonical path, so different spellings of one folder share a stamp;
    // the files themselves are opened by the path as given.
    const std::string canonical = canonicalPath.string();
    const std::string stampPath = stampFolder + '/' + stampFileName(canonical);
    const std::optional<MatchedStamp> stamp =
        matchStampFile(lookup.folder, canonical, stampPath, nullptr);
    if (!stamp)
        return std::nullopt;
    const std::unique_ptr<StampedFolder> files =
        StampedFolder::open(lookup.folder, stampPath, *stamp, nullptr);
    if (!files)
        return std::nullopt;

    std::u16string text;
    if (!utf8ToUtf16(lookup.text, text))
        return std::nullopt;
    std::u16string keys;
    toCollationKeys(text, keys);
    std::u16string head;
    bool decoded = true;
    const std::ptrdiff_t row =
        lookupRowByKeys(files->entryCount(lookup.side), keys, [&](std::ptrdiff_t r) {
            // The decoding stands before `&& decoded` so that it runs for each headword asked for,
            // while one failure keeps the flag false. `text` is free for reuse because its keys
            // are already taken, and `head` lives outside the lambda because the returned view
            // points into it.
            decoded = utf8ToUtf16(files->headword(lookup.side, r), text) && decoded;
            toCollationKeys(text, head);
            return std::u16string_view(head);
        });
    std::string output;
    // A negative row leaves the output empty, which is still an answer, unlike nullopt.
    if (row >= 0) {
        output = std::to_string(row) + '\t';
        appendEntryText(*files, lookup.side, row, output);
        output += '\n';
    }
    // A line that did not fit the stamp's index: the full tool reports it and drops the stamp.
    if (!decoded || !files->readError().empty())
        return std::nullopt;
    return output;
}
