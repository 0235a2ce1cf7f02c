/*
 * Runs the search command, for one phrase or for a batch read line by line. runSearch checks the
 * arguments, opens the folder once, checks --row against the table and opens one SearchSource that
 * all phrases share. The `answer` lambda then handles a phrase: it prepares the source, picks out
 * the cases that print nothing, and prints either all matches or the one found. finishQuery has
 * the last word on the exit code.
 */
#include "batch.h"
#include "command.h"
#include "output.h"
#include "queryfolder.h"
#include "searchsource.h"
#include "sidearguments.h"

#include "query/arguments.h"
#include "search/searchcommands.h"

#include <cstdio>

namespace {

void printRow(qsizetype row, const SearchSource &source, QByteArray &out)
{
    out += QByteArray::number(row);
    out += '\t';
    source.appendText(row, out);
    out += '\n';
}

int runSearch(const CommandSpec &spec, const ParsedArguments &args)
{
    const std::optional<Side> side = parseSide(args.positional[0]);
    if (!side)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    const QString command = args.positional[1];
    if (command != u"first" && command != u"next" && command != u"previous" && command != u"all")
        return usageError(spec, QStringLiteral("the command is first, next, previous or all"));
    // Row 0 stands when --row is absent. The option is parsed and range-checked for every command,
    // though only next and previous search from it.
    std::optional<qsizetype> current = qsizetype(0);
    if (args.values.contains(QStringLiteral("--row"))) {
        current = parseRow(args.value(QStringLiteral("--row")));
        if (!current)
            return usageError(spec, QStringLiteral("--row takes a whole number"));
    }
    const bool batch = isBatchArgument(args.positional[2]);
    const bool shift = args.flags.contains(QStringLiteral("--shift"));
    const bool ctrl = args.flags.contains(QStringLiteral("--ctrl"));
    const bool alt = args.flags.contains(QStringLiteral("--alt"));

    // One-shot or batch, the folder is opened once: through its stamp when it still
    // matches, else loaded and verified in full.
    std::optional<QueryFolder> folder = openForQuery(args);
    if (!folder)
        return ExitFailure;
    // The cast gives the reader and the dictionary the same result type, the int that with()
    // returns.
    const qsizetype count =
        folder->with([&](const auto &dict) { return int(dict.entryCount(*side)); });
    // With 5 entries, rows 0 to 4 pass. An empty table accepts only 0, so the default row is no
    // usage error there.
    if (*current < 0 || (count > 0 && *current >= count) || (count == 0 && *current != 0))
        return usageError(
            spec,
            QStringLiteral("--row %1 is outside the table of %2 entries").arg(*current).arg(count));
    // A single query that asks for nothing needs no keys.
    const std::unique_ptr<SearchSource> source = SearchSource::open(
        *folder, *side, batch || buildPhraseQuery(args.positional[2], shift, ctrl, alt));
    if (!source)
        return ExitFailure;

    const auto answer = [&](const QString &phrase) -> int {
        const std::optional<PhraseQuery> query = buildPhraseQuery(phrase, shift, ctrl, alt);
        // Must come before any scan: a phrase that the keys cannot answer is matched against the
        // dictionary, which a folder opened through a reader lacks until it is loaded here.
        if (query && !source->prepare(*query))
            return ExitFailure;
        // The quiet cases: nothing happens and nothing is printed.
        if ((command == u"previous" && *current == 0) ||
            (command == u"next" && *current >= count - 1) || !query)
            return ExitOk;
        QByteArray out;
        if (command == u"all") {
            // Output is flushed once it passes 64 KiB, so the 128 KiB reserved leave room for a
            // last row of up to 64 KiB without growing the buffer.
            out.reserve(1 << 17);
            source->all(*query, [&](qsizetype row) {
                printRow(row, *source, out);
                if (out.size() > (1 << 16)) {
                    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
                    out.truncate(0); // keeps the buffer
                }
                return true;
            });
            // Writes what remains below the flush limit. No match at all still ends in ExitOk
            // here, whereas a miss of the other commands ends in ExitFailure.
            std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
            return ExitOk;
        }
        SearchCommand which = SearchCommand::first;
        qsizetype found = -1;
        if (command == u"first") {
            found = source->firstFrom(*query, 0);
        } else if (command == u"next") {
            which = SearchCommand::next;
            // The quiet cases have already returned for the last row, so this start lies inside
            // the table: with 5 entries, `*current` is at most 3 and the scan starts at row 4 at
            // the latest.
            found = source->firstFrom(*query, *current + 1);
        } else {
            which = SearchCommand::previous;
            found = source->previousBefore(*query, *current);
        }
        if (found < 0) {
            printOut(notFoundMessage(which, query->mode, *side).mid(1));
            return ExitFailure;
        }
        printRow(found, *source, out);
        std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
        return ExitOk;
    };
    // The answers are produced first, as the argument, so finishQuery sees errors met while
    // reading them. If a load in full replaced the reader on the way, the code passes through
    // unchanged.
    return finishQuery(*folder, batch ? answerEachLine(answer) : answer(args.positional[2]));
}

} // namespace

std::vector<Command> searchCommands()
{
    const CommandSpec spec = sharedCommandSpec(
        QStringLiteral("search"),
        QStringLiteral("search pl|eo first|next|previous|all [--shift] [--ctrl] [--alt] "
                       "[--row N] [--data DIR] PHRASE|-"),
        QStringLiteral("Search the entry texts for PHRASE as the search buttons do: --shift "
                       "needs every blank-separated phrase, --ctrl any of them, --alt none; "
                       "--row is the current entry for next and previous (default 0). With -, "
                       "each line of the standard input is a PHRASE in turn."),
        searchOptions());
    // The lambda holds its own copy of `spec`, as it outlives this function.
    return {{spec, [spec](const ParsedArguments &a) { return runSearch(spec, a); }}};
}
