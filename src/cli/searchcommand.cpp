#include "batch.h"
#include "command.h"
#include "output.h"
#include "sidearguments.h"

#include "dict/entrytext.h"
#include "search/searchcommands.h"

#include <cstdio>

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
    const auto dict = loadForCommand(args);
    if (!dict)
        return ExitFailure;
    const qsizetype count = dict->entryCount(*side);
    if (*current < 0 || (count > 0 && *current >= count) || (count == 0 && *current != 0))
        return usageError(
            spec,
            QStringLiteral("--row %1 is outside the table of %2 entries").arg(*current).arg(count));

    // A batch scans many times: the search keys pay for themselves after a few scans, where
    // a single scan is quicker entry by entry.
    const bool batch = isBatchArgument(args.positional[2]);
    const std::shared_ptr<const SearchKeys> keys = batch ? SearchKeys::build(dict) : nullptr;
    const auto answer = [&](const QString &phrase) {
        // The quiet cases: nothing happens and nothing is printed.
        if (command == u"previous" && *current == 0)
            return int(ExitOk);
        if (command == u"next" && *current >= count - 1)
            return int(ExitOk);
        const std::optional<PhraseQuery> query =
            buildPhraseQuery(phrase, args.flags.contains(QStringLiteral("--shift")),
                             args.flags.contains(QStringLiteral("--ctrl")),
                             args.flags.contains(QStringLiteral("--alt")));
        if (!query)
            return int(ExitOk);

        if (command == u"all") {
            QByteArray out;
            QString text;
            findAllMatches(
                *query, *dict, *side,
                [&](qsizetype row) {
                    entryTextInto(*dict, *side, row, text);
                    out += QByteArray::number(row) + '\t' + text.toUtf8() + '\n';
                    if (out.size() > (1 << 16)) {
                        std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
                        out.clear();
                    }
                    return true;
                },
                keys.get());
            std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
            return int(ExitOk);
        }

        SearchCommand which = SearchCommand::first;
        qsizetype found = -1;
        if (command == u"first") {
            found = findFirstMatch(*query, *dict, *side, keys.get());
        } else if (command == u"next") {
            which = SearchCommand::next;
            found = findNextMatch(*query, *dict, *side, *current, keys.get());
        } else {
            which = SearchCommand::previous;
            found = findPreviousMatch(*query, *dict, *side, *current, keys.get());
        }
        if (found < 0) {
            printOut(notFoundMessage(which, query->mode, *side).mid(1));
            return int(ExitFailure);
        }
        printOut(QString::number(found) + u'\t' + entryText(*dict, *side, found));
        return int(ExitOk);
    };
    if (batch)
        return answerEachLine(answer);
    return answer(args.positional[2]);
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
