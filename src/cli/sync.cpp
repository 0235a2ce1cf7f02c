// tremvik-cli sync: the counterpart of an entry on the other side.

#include "rows.h"

#include "query/entryreads.h"

const ReadCommand syncCommand{
    "sync",
    "sync pl|eo ROW|- [--data DIR]",
    "Print ROW<TAB>TEXT of the counterpart of entry ROW on the other side. With -, each row of "
    "the standard input.",
    {{}, {"--data"}, 2, 2},
    [](ReadRun &run) {
        return forEachRow(run, [&](const FolderEntries &entries, std::ptrdiff_t row) {
            const std::ptrdiff_t target = counterpartRow(entries, run.side(), row);
            if (target < 0) {
                printError("no counterpart");
                return int(ExitFailure);
            }
            std::string text, line;
            appendEntryText(entries, otherSide(run.side()), target, text);
            appendRowLine(line, target, text);
            writeOut(line);
            return int(ExitOk);
        });
    }};
