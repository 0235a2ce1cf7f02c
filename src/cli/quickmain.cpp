// tremvik-cli as installed: answers a one-shot lookup or search of a folder whose
// verification stamp still matches straight from the files, without loading Qt (whose
// libraries alone take longer to load than a whole lookup), and hands everything else to the
// full tool.

#include "formscommand.h"
#include "fulltool.h"
#include "quickquery.h"
#include "writefailure.h"

#include "query/arguments.h"

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char *argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const std::optional<int> code = answerFormsCommand(arguments))
        return exitAfterWritingOutput(*code);
    if (const std::optional<QuickQuery> query = quickQueryArguments(arguments)) {
        const std::optional<int> code = answerQuickQuery(*query, [](std::string_view text) {
            std::fwrite(text.data(), 1, text.size(), stdout);
        });
        if (code)
            return exitAfterWritingOutput(*code);
    }
    return execFullTool(argv, dataFolderArgument(arguments));
}
