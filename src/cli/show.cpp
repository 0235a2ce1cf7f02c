// tremvik-cli show: the entry box's text of an entry.

#include "rows.h"

#include "query/entryreads.h"

const ReadCommand showCommand{
    "show",
    "show pl|eo ROW|- [--data DIR]",
    "Print the entry box text of entry ROW. With -, each row of the standard input.",
    {{}, {"--data"}, 2, 2},
    [](ReadRun &run) {
        return forEachRow(run, [&](const FolderEntries &entries, std::ptrdiff_t row) {
            printOut(entryBoxText(entries, run.side(), row));
            return int(ExitOk);
        });
    }};
