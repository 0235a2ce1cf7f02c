#include "batch.h"
#include "command.h"
#include "output.h"
#include "queryfolder.h"
#include "sidearguments.h"

#include "query/arguments.h"
#include "query/formsanswer.h"

#include "dict/entrytext.h"
#include "lookup/counterpart.h"
#include "lookup/entrybox.h"
#include "lookup/headwordlookup.h"
#include "lookup/inflectedforms.h"
#include "lookup/xsystem.h"

namespace {

const QString dataOption = QStringLiteral("--data");

template <typename Entries> QString rowLine(const Entries &d, Side side, qsizetype row)
{
    return QString::number(row) + u'\t' + entryText(d, side, row);
}

int runLookup(const CommandSpec &spec, const ParsedArguments &args)
{
    const std::optional<Side> side = parseSide(args.positional[0]);
    if (!side)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    // As Enter in the window's Esperanto field, the x-system is converted first.
    const auto answerIn = [&](const auto &dict, const QString &typed) {
        const QString text = *side == Side::eo ? convertXSystem(typed) : typed;
        const qsizetype row = lookupHeadwordRow(dict, *side, text);
        if (row >= 0)
            printOut(rowLine(dict, *side, row));
        return int(ExitOk);
    };
    const std::optional<QueryFolder> query = openForQuery(args);
    if (!query)
        return ExitFailure;
    const auto answer = [&](const QString &text) {
        return query->with([&](const auto &dict) { return answerIn(dict, text); });
    };
    const QString &text = args.positional[1];
    return finishQuery(*query, isBatchArgument(text) ? answerEachLine(answer) : answer(text));
}

int runForms(const CommandSpec &spec, const ParsedArguments &args)
{
    const std::optional<Side> side = parseSide(args.positional[0]);
    if (!side)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    std::unique_ptr<PolishMorphology> polish;
    if (*side == Side::pl) {
        QString error;
        polish = openInstalledPolishMorphology(&error);
        if (!polish) {
            printErr(u"tremvik-cli: " + error);
            return ExitFailure;
        }
    }
    const std::optional<QueryFolder> query = openForQuery(args);
    if (!query)
        return ExitFailure;
    // The headwords are indexed once, for the first query.
    std::optional<HeadwordIndex> index;
    const auto answer = [&](const QString &text) {
        return query->with([&](const auto &dict) {
            if (!index)
                index = headwordIndexOf(dict, *side);
            std::string out;
            const bool any = appendFormsAnswer(*index, utf16View(text), polish.get(), out);
            std::fwrite(out.data(), 1, out.size(), stdout);
            return int(any ? ExitOk : ExitFailure);
        });
    };
    const QString &text = args.positional[1];
    return finishQuery(*query, isBatchArgument(text) ? answerEachLine(answer) : answer(text));
}

int runXSystem(const ParsedArguments &args)
{
    printOut(convertXSystem(args.positional[0]));
    return ExitOk;
}

// Answers SIDE ROW (or, with ROW "-", each row of the standard input) of the folder opened
// once; `answer` gets a row inside the side's table and is called with a Dictionary or a
// DataFolderReader.
template <typename Answer>
int forEachRow(const CommandSpec &spec, const ParsedArguments &args, const Answer &answer)
{
    const std::optional<Side> side = parseSide(args.positional[0]);
    if (!side)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    const QString &rowArgument = args.positional[1];
    const bool batch = isBatchArgument(rowArgument);
    if (!batch && !parseRow(rowArgument))
        return usageError(spec, QStringLiteral("ROW is a whole number"));
    const auto answerRow = [&](const auto &dict, const QString &text) {
        const std::optional<qsizetype> row = parseRow(text);
        if (!row)
            return usageError(spec, QStringLiteral("ROW is a whole number"));
        if (*row < 0 || *row >= dict.entryCount(*side))
            return usageError(spec, QStringLiteral("ROW %1 is outside the %2 table of %3 entries")
                                        .arg(*row)
                                        .arg(args.positional[0])
                                        .arg(dict.entryCount(*side)));
        return answer(dict, *side, *row);
    };
    const std::optional<QueryFolder> query = openForQuery(args);
    if (!query)
        return ExitFailure;
    const auto answerLine = [&](const QString &text) {
        return query->with([&](const auto &dict) { return answerRow(dict, text); });
    };
    return finishQuery(*query, batch ? answerEachLine(answerLine) : answerLine(rowArgument));
}

int runSync(const CommandSpec &spec, const ParsedArguments &args)
{
    return forEachRow(spec, args, [](const auto &dict, Side side, qsizetype row) {
        const qsizetype target = counterpartRow(dict, side, row);
        if (target < 0) {
            printErr(QStringLiteral("tremvik-cli: no counterpart"));
            return int(ExitFailure);
        }
        printOut(rowLine(dict, otherSide(side), target));
        return int(ExitOk);
    });
}

int runShow(const CommandSpec &spec, const ParsedArguments &args)
{
    return forEachRow(spec, args, [](const auto &dict, Side side, qsizetype row) {
        printOut(entryBoxText(dict, side, row));
        return int(ExitOk);
    });
}

Command withSpec(CommandSpec spec, int (*run)(const CommandSpec &, const ParsedArguments &))
{
    return {spec, [spec, run](const ParsedArguments &a) { return run(spec, a); }};
}

} // namespace

std::vector<Command> lookupCommands()
{
    return {
        withSpec(sharedCommandSpec(
                     QStringLiteral("lookup"), QStringLiteral("lookup pl|eo TEXT|- [--data DIR]"),
                     QStringLiteral("Print ROW<TAB>TEXT of the entry that typing TEXT into the "
                                    "headword field selects. With -, look up each line of the "
                                    "standard input in turn."),
                     lookupOptions()),
                 runLookup),
        withSpec(sharedCommandSpec(
                     QStringLiteral("forms"), QStringLiteral("forms pl|eo TEXT|- [--data DIR]"),
                     QStringLiteral("Print ROW<TAB>HEADWORD for each headword that TEXT may "
                                    "mean, the likeliest first: an inflected form's (psa: pies, "
                                    "hundojn: hundo), and with a third field <TAB>HOW where TEXT "
                                    "is more than an inflection of it: a derived word's affixes "
                                    "(laborado: labori -ad-), a spelling with the diacritics "
                                    "typed without (meza: mąż męża), an enclitic (jakże: jak "
                                    "-że). A group of words gives the headword of several words "
                                    "it makes. Exit code 1 when there is none. With -, each line "
                                    "of the standard input."),
                     formsOptions()),
                 runForms),
        {{QStringLiteral("xsystem"),
          QStringLiteral("xsystem TEXT"),
          QStringLiteral("Print TEXT with the Esperanto x-system pairs (cx, gx, ...) replaced."),
          {},
          {},
          1,
          1},
         runXSystem},
        withSpec({QStringLiteral("sync"),
                  QStringLiteral("sync pl|eo ROW|- [--data DIR]"),
                  QStringLiteral("Print ROW<TAB>TEXT of the counterpart of entry ROW on the "
                                 "other side. With -, each row of the standard input."),
                  {},
                  {dataOption},
                  2,
                  2},
                 runSync),
        withSpec({QStringLiteral("show"),
                  QStringLiteral("show pl|eo ROW|- [--data DIR]"),
                  QStringLiteral("Print the entry box text of entry ROW. With -, each row of "
                                 "the standard input."),
                  {},
                  {dataOption},
                  2,
                  2},
                 runShow),
    };
}
