// tremvik-cli forms-of: the inflection table of a headword.

#include "readcommand.h"

#include "analysis/installeddata.h"
#include "analysis/polishformtables.h"
#include "format/utf8text.h"
#include "forms/inflectiontable.h"

#include <memory>

namespace {

// Works from the side and the headword alone: no dictionary folder is opened, so run.folder() is
// not called here. The form tables are loaded once, before the first query, and the closure
// borrows them until the run ends.
int runFormsOf(ReadRun &run)
{
    const Side side = run.side();
    // Stays null for Esperanto, whose forms come from regular endings and need no installed data.
    std::unique_ptr<PolishFormTables> polish;
    if (side == Side::pl) {
        Outcome<std::unique_ptr<PolishFormTables>> opened =
            PolishFormTables::openInstalled(runningProgramFolder());
        if (!opened) {
            printError(opened.error());
            return ExitFailure;
        }
        polish = std::move(opened).value();
    }
    const bool labels = run.arguments().hasFlag("--labels");
    std::u16string headword;
    std::string out;
    const auto answer = [&](std::string_view query) {
        utf8ToUtf16(query, headword); // UTF-8, as argumentRefusal or the batch reader saw
        const InflectionTable table = inflectionTableOf(side, headword, polish.get());
        const auto lines = labels ? labelledForms(table) : taggedForms(table);
        // Tested before out is touched, so a headword without a table writes nothing to standard
        // output. The message takes the UTF-8 query, not the UTF-16 copy.
        if (lines.empty()) {
            printError(noInflectionTableMessage(side, query));
            return int(ExitFailure);
        }
        // The whole table is gathered and written in one call. For psa the line built is
        // subst:sg:gen, a tab, psa and a line feed.
        out.clear();
        for (const auto &[tag, form] : lines) {
            out += tag;
            out += '\t';
            out += form;
            out += '\n';
        }
        writeOut(out);
        return int(ExitOk);
    };
    const std::string &typed = run.positional(1);
    return isBatchArgument(typed) ? answerEachLine(answer) : answer(typed);
}

} // namespace

const ReadCommand formsOfCommand{
    "forms-of", "forms-of pl|eo HEADWORD|- [--labels]",
    "Print the inflection table of HEADWORD as TAG<TAB>FORM lines: a Polish headword's forms "
    "from the morphology (subst:sg:gen psa), an Esperanto one's by its regular endings "
    "(noun:pl:acc hundojn). Exit code 1 when it has none. With -, each line of the standard "
    "input. --labels prints the labels of the window's table (\"przymiotnik, Stopień wyższy: "
    "M. lp. ż.\") in place of the tags.",
    formsOfOptions(), runFormsOf};
