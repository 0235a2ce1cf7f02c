// tremvik-cli as installed: answers the read commands (lookup, forms, forms-of, sync, show,
// search) in this process, without loading Qt (whose libraries alone take longer to load than
// a whole lookup), and hands everything else to the full tool, and a read of a folder that an
// interrupted replacement left unsettled, which the full tool settles first.

#include "fulltool.h"
#include "readcommand.h"

#include <new>
#include <string_view>
#include <vector>

int main(int argc, char *argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const ReadCommand *command = arguments.empty() ? nullptr : findReadCommand(arguments[0])) {
        int code = ExitFailure;
        try {
            for (std::size_t i = 0; i < arguments.size(); ++i) {
                if (const std::optional<std::string> refusal =
                        argumentRefusal(arguments[i], int(i) + 1)) {
                    printError(*refusal);
                    return ExitUsage;
                }
            }
            code = runReadCommand(*command, {arguments.begin() + 1, arguments.end()},
                                  lockUnlessUnsettled);
        } catch (const std::bad_alloc &) {
            printError("out of memory");
            return ExitFailure;
        }
        if (code != ReadUnsettled)
            return exitAfterWritingOutput(code);
    }
    return execFullTool(argv, dataFolderArgument(arguments));
}
