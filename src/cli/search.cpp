// tremvik-cli search: the search buttons' first, next, previous and all.

#include "readcommand.h"

#include "format/utf8text.h"
#include "query/entryreads.h"
#include "query/foldersearch.h"

namespace {

// Prints every row that `phrases` find, as ROW<TAB>TEXT lines. A keys file is checked block
// by block as the scan reaches it and each text as it is read: a damaged block makes the keys
// anew (and the scan start again) before anything is printed. So the output is made as the
// texts are checked, while they are in the cache, and kept until the scan is done; past
// OutputKept bytes only the rows are kept, and their texts are read again. False, with
// nothing printed, when entries read on the way did not fit the folder's stamp.
bool printAll(FolderSearch &search, const ReadFolder &folder, const SearchPhrases &phrases)
{
    constexpr std::size_t Chunk = 1 << 16, OutputKept = std::size_t(8) << 20;
    std::vector<std::string> output;
    std::vector<KeyOffset> rows;
    std::string buffer;
    for (;;) {
        output.assign(1, std::string());
        output.back().reserve(Chunk + 256);
        rows.clear();
        std::size_t kept = 0;
        bool believed = true;
        search.forEachFrom(phrases, 0, [&](KeyOffset row) {
            const std::optional<std::string_view> entry = search.text(row, buffer);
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
            appendRowLine(output.back(), row, *entry);
            return true;
        });
        if (!folder.entries().readError().empty())
            return false;
        if (believed && !search.damaged())
            break;
        search.remake();
    }
    for (std::string &chunk : output) {
        writeOut(chunk);
        chunk = std::string();
    }
    output.resize(1);
    // The texts were read once to check them and have left the cache: each is asked for
    // some rows ahead, so that the copy does not wait for it.
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i + Ahead < rows.size())
            search.prefetchText(rows[i + Ahead]);
        appendRowLine(output.back(), rows[i], *search.text(rows[i], buffer));
        if (output.back().size() > Chunk) {
            writeOut(output.back());
            output.back().clear(); // keeps the buffer
        }
    }
    writeOut(output.back());
    return true;
}

int runSearch(ReadRun &run)
{
    const std::string &command = run.positional(1);
    if (command != "first" && command != "next" && command != "previous" && command != "all")
        return run.usageError("the command is first, next, previous or all");
    long long current = 0;
    if (const std::string *row = run.arguments().value("--row")) {
        const std::optional<long long> parsed = parseRow(*row);
        if (!parsed)
            return run.usageError("--row takes a whole number");
        current = *parsed;
    }
    const std::string &phraseArgument = run.positional(2);
    const bool batch = isBatchArgument(phraseArgument);
    const bool shift = run.arguments().hasFlag("--shift");
    const bool ctrl = run.arguments().hasFlag("--ctrl");
    const bool alt = run.arguments().hasFlag("--alt");

    // A one-shot "all" reads the stamp's index only where it reads entries (which it does
    // not when the keys file holds their texts); the others check it whole first.
    const bool oneShotAll = !batch && command == "all";
    const ReadFolder *folder =
        run.folder(oneShotAll ? ReadFolder::IndexCheck::asRead : ReadFolder::IndexCheck::whole);
    if (!folder)
        return ExitFailure;
    const std::ptrdiff_t count = folder->entries().entryCount(run.side());
    if (current < 0 || (count > 0 && current >= count) || (count == 0 && current != 0))
        return run.usageError("--row " + std::to_string(current) + " is outside the table of " +
                              std::to_string(count) + " entries");

    SearchPhrases phrases;
    std::u16string text;
    const auto phrasesOf = [&](std::string_view phrase) {
        // The argument and each line were checked to be UTF-8.
        return utf8ToUtf16(phrase, text) && searchPhrasesFor(text, shift, ctrl, alt, phrases);
    };
    // A single query that asks for nothing needs no keys. A one-shot "all" believes a keys
    // file as it reads it; the others check it whole first.
    std::optional<FolderSearch> search;
    if (batch || phrasesOf(phraseArgument))
        search.emplace(*folder, run.side(), batch || command != "all");

    const auto answer = [&](std::string_view phrase) -> int {
        const bool asks = phrasesOf(phrase);
        // The quiet cases: nothing happens and nothing is printed.
        if ((command == "previous" && current == 0) ||
            (command == "next" && current >= count - 1) || !asks)
            return ExitOk;
        if (command == "all") {
            if (printAll(*search, *folder, phrases))
                return ExitOk;
            if (!run.misread() || !(folder = run.folder()))
                return ExitFailure;
            search.emplace(*folder, run.side(), true);
            printAll(*search, *folder, phrases);
            return ExitOk;
        }
        SearchCommand which = SearchCommand::first;
        KeyOffset found = -1;
        if (command == "first") {
            found = search->firstFrom(phrases, 0);
        } else if (command == "next") {
            which = SearchCommand::next;
            found = search->firstFrom(phrases, current + 1);
        } else {
            which = SearchCommand::previous;
            found = search->previousBefore(phrases, current);
        }
        if (found < 0) {
            printOut(notFoundText(which, phrases.keys.mode, run.side()).substr(1));
            return ExitFailure;
        }
        std::string buffer, line;
        appendRowLine(line, found, *search->text(found, buffer));
        writeOut(line);
        return ExitOk;
    };
    return batch ? answerEachLine(answer) : answer(phraseArgument);
}

} // namespace

const ReadCommand searchCommand{
    "search",
    "search pl|eo first|next|previous|all [--shift] [--ctrl] [--alt] [--row N] [--data DIR] "
    "PHRASE|-",
    "Search the entry texts for PHRASE as the search buttons do: --shift needs every "
    "blank-separated phrase, --ctrl any of them, --alt none; --row is the current entry for "
    "next and previous (default 0). With -, each line of the standard input is a PHRASE in "
    "turn.",
    searchOptions(), runSearch};
