// tremvik-cli lookup: the entry that typing a text into the headword field selects.

#include "readcommand.h"

#include "query/entryreads.h"

namespace {

// The ROW<TAB>TEXT line of the entry that `text` selects; empty when the table is empty.
std::string lookupLine(const ReadFolder &folder, Side side, std::string_view text)
{
    std::string line;
    const std::ptrdiff_t row = lookupRow(folder.entries(), side, text);
    if (row >= 0) {
        std::string entry;
        appendEntryText(folder.entries(), side, row, entry);
        appendRowLine(line, row, entry);
    }
    return line;
}

int runLookup(ReadRun &run)
{
    const std::string &text = run.positional(1);
    if (isBatchArgument(text)) {
        const ReadFolder *folder = run.folder();
        if (!folder)
            return ExitFailure;
        return answerEachLine([&](std::string_view line) {
            writeOut(lookupLine(*folder, run.side(), line));
            return int(ExitOk);
        });
    }
    // One lookup reads a few lines: only the blocks of the stamp's index they lie in are
    // checked, and a damaged one makes the folder verified in full before the answer.
    const ReadFolder *folder = run.folder(ReadFolder::IndexCheck::asRead);
    if (!folder)
        return ExitFailure;
    std::string line = lookupLine(*folder, run.side(), text);
    if (run.misread()) {
        if (!(folder = run.folder()))
            return ExitFailure;
        line = lookupLine(*folder, run.side(), text);
    }
    writeOut(line);
    return ExitOk;
}

} // namespace

const ReadCommand lookupCommand{
    "lookup", "lookup pl|eo TEXT|- [--data DIR]",
    "Print ROW<TAB>TEXT of the entry that typing TEXT into the headword field selects. With -, "
    "look up each line of the standard input in turn.",
    lookupOptions(), runLookup};
