#include "command.h"
#include "output.h"
#include "sidearguments.h"

#include "lookup/counterpart.h"
#include "lookup/entrybox.h"
#include "lookup/headwordlookup.h"
#include "lookup/xsystem.h"
#include "dict/entrytext.h"

namespace {

const QString dataOption = QStringLiteral("--data");

QString rowLine(const Dictionary &d, Side side, qsizetype row)
{
    return QString::number(row) + u'\t' + entryText(d, side, row);
}

int runLookup(const CommandSpec &spec, const ParsedArguments &args)
{
    const std::optional<Side> side = parseSide(args.positional[0]);
    if (!side)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    const auto dict = loadForCommand(args);
    if (!dict)
        return ExitFailure;
    const qsizetype row = lookupHeadwordRow(*dict, *side, args.positional[1]);
    if (row >= 0)
        printOut(rowLine(*dict, *side, row));
    return ExitOk;
}

int runXSystem(const ParsedArguments &args)
{
    printOut(convertXSystem(args.positional[0]));
    return ExitOk;
}

// Reads SIDE ROW of a loaded dictionary; returns an exit code when they do not fit.
std::optional<int> sideAndRow(const CommandSpec &spec, const ParsedArguments &args,
                              std::shared_ptr<const Dictionary> &dict, Side &side, qsizetype &row)
{
    const std::optional<Side> parsedSide = parseSide(args.positional[0]);
    if (!parsedSide)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    const std::optional<qsizetype> parsedRow = parseRow(args.positional[1]);
    if (!parsedRow)
        return usageError(spec, QStringLiteral("ROW is a whole number"));
    dict = loadForCommand(args);
    if (!dict)
        return ExitFailure;
    side = *parsedSide;
    row = *parsedRow;
    if (row < 0 || row >= dict->entryCount(side))
        return usageError(spec, QStringLiteral("ROW %1 is outside the %2 table of %3 entries")
                                    .arg(row)
                                    .arg(args.positional[0])
                                    .arg(dict->entryCount(side)));
    return std::nullopt;
}

int runSync(const CommandSpec &spec, const ParsedArguments &args)
{
    std::shared_ptr<const Dictionary> dict;
    Side side = Side::pl;
    qsizetype row = 0;
    if (const auto failed = sideAndRow(spec, args, dict, side, row))
        return *failed;
    const qsizetype target = counterpartRow(*dict, side, row);
    if (target < 0) {
        printErr(QStringLiteral("tremvik-cli: no counterpart"));
        return ExitFailure;
    }
    printOut(rowLine(*dict, otherSide(side), target));
    return ExitOk;
}

int runShow(const CommandSpec &spec, const ParsedArguments &args)
{
    std::shared_ptr<const Dictionary> dict;
    Side side = Side::pl;
    qsizetype row = 0;
    if (const auto failed = sideAndRow(spec, args, dict, side, row))
        return *failed;
    printOut(entryBoxText(*dict, side, row));
    return ExitOk;
}

Command withSpec(CommandSpec spec, int (*run)(const CommandSpec &, const ParsedArguments &))
{
    return {spec, [spec, run](const ParsedArguments &a) { return run(spec, a); }};
}

} // namespace

std::vector<Command> lookupCommands()
{
    return {
        withSpec({QStringLiteral("lookup"),
                  QStringLiteral("lookup pl|eo TEXT [--data DIR]"),
                  QStringLiteral("Print ROW<TAB>TEXT of the entry that typing TEXT into the "
                                 "headword field selects."),
                  {},
                  {dataOption},
                  2,
                  2},
                 runLookup),
        {{QStringLiteral("xsystem"),
          QStringLiteral("xsystem TEXT"),
          QStringLiteral("Print TEXT with the Esperanto x-system pairs (cx, gx, ...) replaced."),
          {},
          {},
          1,
          1},
         runXSystem},
        withSpec({QStringLiteral("sync"),
                  QStringLiteral("sync pl|eo ROW [--data DIR]"),
                  QStringLiteral("Print ROW<TAB>TEXT of the counterpart of entry ROW on the "
                                 "other side."),
                  {},
                  {dataOption},
                  2,
                  2},
                 runSync),
        withSpec({QStringLiteral("show"),
                  QStringLiteral("show pl|eo ROW [--data DIR]"),
                  QStringLiteral("Print the entry box text of entry ROW."),
                  {},
                  {dataOption},
                  2,
                  2},
                 runShow),
    };
}
