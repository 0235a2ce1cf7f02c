/*
 * Answers forms-of on Qt strings: formsOfCommands pairs the command's spec with a handler, and
 * that handler, runFormsOf, checks the side, loads the Polish tables if they are needed and passes
 * each headword to printTable. The tables are opened once and lent to every call, so a batch pays
 * for them a single time. Errors go to stderr and the table lines to stdout.
 */
#include "arguments.h"
#include "batch.h"
#include "command.h"
#include "output.h"
#include "sidearguments.h"

#include "lookup/inflectiontables.h"
#include "query/arguments.h"

namespace {

const QString labelsFlag = QStringLiteral("--labels");

// Prints the table of one headword as TAG<TAB>FORM lines (LABEL<TAB>FORM with the labels the
// window shows); exit code 1 when it has none.
int printTable(Side side, const QString &headword, const PolishFormTables *polish, bool labels)
{
    // A null polish is what the Esperanto side passes; for Polish the caller has made sure that it
    // is set.
    const InflectionTable table = inflectionTableOf(side, headword, polish);
    const auto lines = labels ? labelledForms(table) : taggedForms(table);
    if (lines.empty()) {
        printErr(u"tremvik-cli: " + noInflectionTableMessage(side, headword));
        return ExitFailure;
    }
    for (const auto &[tag, form] : lines)
        printOut(QString::fromStdString(tag) + u'\t' + QString::fromStdString(form));
    return ExitOk;
}

// Reads positional[0] and positional[1] unchecked, so the arguments must have been parsed against
// the spec first.
int runFormsOf(const CommandSpec &spec, const ParsedArguments &args)
{
    const std::optional<Side> side = parseSide(args.positional[0]);
    if (!side)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    std::unique_ptr<PolishFormTables> polish;
    if (*side == Side::pl) {
        QString error;
        polish = openInstalledPolishFormTables(&error);
        if (!polish) {
            printErr(u"tremvik-cli: " + error);
            return ExitFailure;
        }
    }
    const QString &headword = args.positional[1];
    const bool labels = args.flags.contains(labelsFlag);
    // Captures by reference, which holds because it is only called before this function returns.
    const auto answer = [&](const QString &text) {
        return printTable(*side, text, polish.get(), labels);
    };
    return isBatchArgument(headword) ? answerEachLine(answer) : answer(headword);
}

} // namespace

std::vector<Command> formsOfCommands()
{
    const CommandSpec spec = sharedCommandSpec(
        QStringLiteral("forms-of"), QStringLiteral("forms-of pl|eo HEADWORD|- [--labels]"),
        QStringLiteral("Print the inflection table of HEADWORD as TAG<TAB>FORM lines: a Polish "
                       "headword's forms from the morphology (subst:sg:gen psa), an Esperanto "
                       "one's by its regular endings (noun:pl:acc hundojn). Exit code 1 when "
                       "it has none. With -, each line of the standard input. --labels prints "
                       "the labels of the window's table (\"przymiotnik, Stopień wyższy: M. "
                       "lp. ż.\") in place of the tags."),
        formsOfOptions());
    // The handler keeps its own copy of spec, since the local one is gone by the time a command is
    // run.
    return {{spec, [spec](const ParsedArguments &a) { return runFormsOf(spec, a); }}};
}
