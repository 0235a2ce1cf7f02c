#include "batch.h"
#include "command.h"
#include "output.h"
#include "queryfolder.h"
#include "sidearguments.h"

#include "dict/entrytext.h"
#include "search/keytextcache.h"
#include "search/searchcommands.h"

#include "dict/fileoperations.h"

#include <cstdio>
#include <type_traits>

namespace {

int runSearch(const CommandSpec &spec, const ParsedArguments &args)
{
    const std::optional<Side> side = parseSide(args.positional[0]);
    if (!side)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    const QString command = args.positional[1];
    if (command != u"first" && command != u"next" && command != u"previous" && command != u"all")
        return usageError(spec, QStringLiteral("the command is first, next, previous or all"));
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
    const auto rowOutside = [&](qsizetype count) {
        return *current < 0 || (count > 0 && *current >= count) || (count == 0 && *current != 0);
    };
    const auto outsideError = [&](qsizetype count) {
        return usageError(
            spec,
            QStringLiteral("--row %1 is outside the table of %2 entries").arg(*current).arg(count));
    };

    // Answers one phrase from `dict` (a Dictionary or a reader) and, when there are any, the
    // side's prepared keys; without keys the scan converts entry by entry.
    const auto answerIn = [&](const auto &dict, const EntryKeyTexts *texts,
                              const QString &phrase) -> int {
        const qsizetype count = dict.entryCount(*side);
        // The quiet cases: nothing happens and nothing is printed.
        if (command == u"previous" && *current == 0)
            return ExitOk;
        if (command == u"next" && *current >= count - 1)
            return ExitOk;
        const std::optional<PhraseQuery> query = buildPhraseQuery(phrase, shift, ctrl, alt);
        if (!query)
            return ExitOk;
        // A loaded dictionary can also be scanned entry by entry; a reader always comes with
        // the keys (see below).
        constexpr bool loaded = std::is_same_v<std::decay_t<decltype(dict)>, Dictionary>;
        const bool byEntry = !texts || !scansKeyTexts(*query);
        const auto scanFrom = [&](qsizetype firstRow, const std::function<bool(qsizetype)> &found) {
            if constexpr (loaded) {
                if (byEntry)
                    return findAllMatchesFrom(*query, dict, *side, firstRow, found);
            }
            findAllMatchesInKeys(*query, *texts, firstRow, found);
        };
        const auto previousBefore = [&](qsizetype row) {
            if constexpr (loaded) {
                if (byEntry)
                    return findPreviousMatch(*query, dict, *side, row);
            }
            return findPreviousMatchInKeys(*query, *texts, row);
        };
        if (command == u"all") {
            QByteArray out;
            out.reserve(1 << 17);
            QString text;
            scanFrom(0, [&](qsizetype row) {
                out += QByteArray::number(row);
                out += '\t';
                // Through a reader the lines go out as the files hold them, never decoded.
                if constexpr (!loaded) {
                    appendEntryText(dict.utf8(), *side, row, out);
                } else {
                    entryTextInto(dict, *side, row, text);
                    out += text.toUtf8();
                }
                out += '\n';
                if (out.size() > (1 << 16)) {
                    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
                    out.truncate(0); // keeps the buffer
                }
                return true;
            });
            std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
            return ExitOk;
        }
        SearchCommand which = SearchCommand::first;
        qsizetype found = -1;
        const auto firstFrom = [&](qsizetype row) {
            scanFrom(row, [&found](qsizetype hit) {
                found = hit;
                return false;
            });
        };
        if (command == u"first") {
            firstFrom(0);
        } else if (command == u"next") {
            which = SearchCommand::next;
            firstFrom(*current + 1);
        } else {
            which = SearchCommand::previous;
            found = previousBefore(*current);
        }
        if (found < 0) {
            printOut(notFoundMessage(which, query->mode, *side).mid(1));
            return ExitFailure;
        }
        printOut(QString::number(found) + u'\t' + entryText(dict, *side, found));
        return ExitOk;
    };

    // One-shot or batch, the folder is opened once: through its stamp when it still
    // matches, else loaded and verified in full.
    std::optional<QueryFolder> query = openForQuery(args);
    if (!query)
        return ExitFailure;
    const qsizetype count =
        query->with([&](const auto &dict) { return int(dict.entryCount(*side)); });
    if (rowOutside(count))
        return outsideError(count);
    // The side's keys, kept beside the stamp; made here on first use. A single query that
    // asks for nothing needs none.
    std::unique_ptr<MappedKeyTexts> mapped;
    EntryKeyTexts made;
    const EntryKeyTexts *texts = nullptr;
    if (query->stamp)
        mapped = MappedKeyTexts::open(*query->stamp, *side);
    if (mapped) {
        texts = &mapped->texts();
    } else if (batch || buildPhraseQuery(args.positional[2], shift, ctrl, alt)) {
        if (!query->dictionary && !loadInFull(*query))
            return ExitFailure;
        made = buildEntryKeyTexts(*query->dictionary, *side);
        texts = &made;
        if (query->stamp)
            (void)writeKeyTextCache(*query->stamp, *side, made, *query->dictionary,
                                    systemFileOperations());
    }
    const auto answer = [&](const QString &phrase) {
        const std::optional<PhraseQuery> parsed = buildPhraseQuery(phrase, shift, ctrl, alt);
        // A phrase the keys cannot answer: scan the loaded dictionary entry by entry.
        if (query->reader && parsed && !scansKeyTexts(*parsed) && !loadInFull(*query))
            return int(ExitFailure);
        return query->with([&](const auto &dict) { return answerIn(dict, texts, phrase); });
    };
    return finishQuery(*query, batch ? answerEachLine(answer) : answer(args.positional[2]));
}

} // namespace

std::vector<Command> searchCommands()
{
    const CommandSpec spec{
        QStringLiteral("search"),
        QStringLiteral("search pl|eo first|next|previous|all [--shift] [--ctrl] [--alt] "
                       "[--row N] [--data DIR] PHRASE|-"),
        QStringLiteral("Search the entry texts for PHRASE as the search buttons do: --shift "
                       "needs every blank-separated phrase, --ctrl any of them, --alt none; "
                       "--row is the current entry for next and previous (default 0). With -, "
                       "each line of the standard input is a PHRASE in turn."),
        {QStringLiteral("--shift"), QStringLiteral("--ctrl"), QStringLiteral("--alt")},
        {QStringLiteral("--row"), QStringLiteral("--data")},
        3,
        3};
    return {{spec, [spec](const ParsedArguments &a) { return runSearch(spec, a); }}};
}
