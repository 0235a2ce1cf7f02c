#include "command.h"
#include "qtoutput.h"
#include "readcommand.h"

#include "lookup/qtxsystem.h"

namespace {

int runXSystem(const ParsedArguments &args)
{
    qtPrintOut(qtConvertXSystem(args.positional[0]));
    return ExitOk;
}

} // namespace

std::vector<Command> lookupCommands()
{
    return {
        readCommandEntry(lookupCommand),
        readCommandEntry(formsCommand),
        {{QStringLiteral("xsystem"),
          QStringLiteral("xsystem TEXT"),
          QStringLiteral("Print TEXT with the Esperanto x-system pairs (cx, gx, ...) replaced."),
          {},
          {},
          1,
          1},
         runXSystem},
        readCommandEntry(syncCommand),
        readCommandEntry(showCommand),
    };
}
