#pragma once

#include "readcommand.h"

// Answers SIDE ROW (or, with ROW "-", each row of the standard input) of the folder opened
// once; `answer` gets a row inside the side's table.
template <typename Answer> int forEachRow(ReadRun &run, const Answer &answer)
{
    const std::string &rowArgument = run.positional(1);
    const bool batch = isBatchArgument(rowArgument);
    if (!batch && !parseRow(rowArgument))
        return run.usageError("ROW is a whole number");
    const ReadFolder *folder = run.folder();
    if (!folder)
        return ExitFailure;
    const FolderEntries &entries = folder->entries();
    const auto answerRow = [&](std::string_view text) {
        const std::optional<long long> row = parseRow(text);
        if (!row)
            return run.usageError("ROW is a whole number");
        const std::ptrdiff_t count = entries.entryCount(run.side());
        if (*row < 0 || *row >= count)
            return run.usageError("ROW " + std::to_string(*row) + " is outside the " +
                                  run.positional(0) + " table of " + std::to_string(count) +
                                  " entries");
        return answer(entries, std::ptrdiff_t(*row));
    };
    return batch ? answerEachLine(answerRow) : answerRow(rowArgument);
}
