#include "batch.h"
#include "command.h"
#include "output.h"
#include "sidearguments.h"

#include "lookup/inflectiontables.h"

namespace {

// Prints the table of one headword as TAG<TAB>FORM lines; exit code 1 when it has none.
int printTable(Side side, const QString &headword, const PolishFormTables *polish)
{
    const InflectionTable table = inflectionTableOf(side, headword, polish);
    const auto lines = taggedForms(table);
    if (lines.empty()) {
        printErr(u"tremvik-cli: " + noInflectionTableMessage(side, headword));
        return ExitFailure;
    }
    for (const auto &[tag, form] : lines)
        printOut(QString::fromStdString(tag) + u'\t' + QString::fromStdString(form));
    return ExitOk;
}

int runFormsOf(const CommandSpec &spec, const ParsedArguments &args)
{
    const std::optional<Side> side = parseSide(args.positional[0]);
    if (!side)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    std::unique_ptr<PolishFormTables> polish;
    if (*side == Side::pl) {
        QString error;
        polish = PolishFormTables::openInstalled(&error);
        if (!polish) {
            printErr(u"tremvik-cli: " + error);
            return ExitFailure;
        }
    }
    const QString &headword = args.positional[1];
    const auto answer = [&](const QString &text) { return printTable(*side, text, polish.get()); };
    return isBatchArgument(headword) ? answerEachLine(answer) : answer(headword);
}

} // namespace

std::vector<Command> formsOfCommands()
{
    const CommandSpec spec{
        QStringLiteral("forms-of"),
        QStringLiteral("forms-of pl|eo HEADWORD|-"),
        QStringLiteral("Print the inflection table of HEADWORD as TAG<TAB>FORM lines: a Polish "
                       "headword's forms from the morphology (subst:sg:gen psa), an Esperanto "
                       "one's by its regular endings (noun:pl:acc hundojn). Exit code 1 when "
                       "it has none. With -, each line of the standard input."),
        {},
        {},
        2,
        2};
    return {{spec, [spec](const ParsedArguments &a) { return runFormsOf(spec, a); }}};
}
