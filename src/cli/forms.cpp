// tremvik-cli forms: the headwords that a typed text may mean.

#include "readcommand.h"

#include "analysis/headwordindex.h"
#include "analysis/installeddata.h"
#include "analysis/polishmorphology.h"
#include "format/utf8text.h"
#include "query/formsanswer.h"

#include <memory>

namespace {

// The morphology, the folder and the index are opened in that order, each failure ending the run
// before any query is answered. One closure then serves both a single text and a batch.
int runForms(ReadRun &run)
{
    // Stays null for Esperanto, and the closure hands that null on to appendFormsAnswer.
    std::unique_ptr<PolishMorphology> polish;
    if (run.side() == Side::pl) {
        Outcome<std::unique_ptr<PolishMorphology>> opened =
            PolishMorphology::openInstalled(runningProgramFolder());
        if (!opened) {
            printError(opened.error());
            return ExitFailure;
        }
        polish = std::move(opened).value();
    }
    const ReadFolder *folder = run.folder();
    if (!folder)
        return ExitFailure;
    // The headwords are indexed once, for every query of the run.
    const HeadwordIndex index(HeadwordTable::of(folder->entries(), run.side()));
    // Both buffers outlive the single query, so a batch reuses their storage from line to line.
    std::u16string text;
    std::string out;
    const auto answer = [&](std::string_view query) {
        utf8ToUtf16(query, text); // UTF-8, as argumentRefusal or the batch reader saw
        // Without this, a batch would print the earlier lines' answers again before each new one.
        out.clear();
        // False means that no headword was found, which becomes exit code 1 although out is still
        // written.
        const bool any = appendFormsAnswer(index, text, polish.get(), out);
        writeOut(out);
        return int(any ? ExitOk : ExitFailure);
    };
    const std::string &typed = run.positional(1);
    return isBatchArgument(typed) ? answerEachLine(answer) : answer(typed);
}

} // namespace

const ReadCommand formsCommand{
    "forms", "forms pl|eo TEXT|- [--data DIR]",
    "Print ROW<TAB>HEADWORD for each headword that TEXT may mean, the likeliest first: an "
    "inflected form's (psa: pies, hundojn: hundo), and with a third field <TAB>HOW where TEXT "
    "is more than an inflection of it: a derived word's affixes (laborado: labori -ad-), a "
    "spelling with the diacritics typed without (meza: mąż męża), an enclitic (jakże: jak "
    "-że). A group of words gives the headword of several words it makes. Exit code 1 when "
    "there is none. With -, each line of the standard input.",
    formsOptions(), runForms};
