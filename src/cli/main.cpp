#include "command.h"
#include "output.h"

#include <QCoreApplication>
#include <QStringList>

int usageError(const CommandSpec &spec, const QString &message)
{
    printErr(QStringLiteral("tremvik-cli: ") + message);
    printErr(QStringLiteral("usage: tremvik-cli ") + spec.usage);
    return ExitUsage;
}

namespace {

std::vector<Command> allCommands()
{
    std::vector<Command> commands = dictionaryCommands();
    for (std::vector<Command> more : {lookupCommands(), searchCommands(), publishCommands()})
        commands.insert(commands.end(), more.begin(), more.end());
    return commands;
}

void printToolHelp(std::FILE *stream, const std::vector<Command> &commands)
{
    printLine(stream, QStringLiteral("usage: tremvik-cli COMMAND [ARGUMENTS]"));
    printLine(stream, QString());
    printLine(stream, QStringLiteral("Commands:"));
    for (const Command &c : commands)
        printLine(stream, QStringLiteral("  ") + c.spec.usage);
    printLine(stream, QString());
    printLine(stream, QStringLiteral("Options may stand anywhere; -- ends them. "
                                     "'tremvik-cli COMMAND --help' describes a command."));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const std::vector<Command> commands = allCommands();

    if (args.isEmpty()) {
        printToolHelp(stderr, commands);
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == u"--help" || name == u"-h" || name == u"help") {
        printToolHelp(stdout, commands);
        return ExitOk;
    }
    for (const Command &command : commands) {
        if (command.spec.name != name)
            continue;
        const ParsedArguments parsed = parseArguments(args, command.spec);
        if (parsed.help) {
            printOut(QStringLiteral("usage: tremvik-cli ") + command.spec.usage);
            printOut(QString());
            printOut(command.spec.description);
            return ExitOk;
        }
        if (!parsed.error.isEmpty())
            return usageError(command.spec, parsed.error);
        return command.run(parsed);
    }
    printErr(QStringLiteral("tremvik-cli: unknown command '%1'").arg(name));
    printToolHelp(stderr, commands);
    return ExitUsage;
}
