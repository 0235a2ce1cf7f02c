/*
 * Runs one command of the tool: main guards runCommand, which decodes the arguments, finds the
 * command by name in the list from allCommands and returns its exit code. A command takes one of
 * two ways. Those with a read entry get the raw UTF-8 arguments and do their own parsing in
 * runReadCommand; the rest are parsed here into Qt strings and called through run.
 */
#include "command.h"
#include "qtoutput.h"
#include "readcommand.h"
#include "sidearguments.h"

#include "dict/result.h"
#include "query/arguments.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <new>

// Returns the exit code besides printing, so that a handler can end with return usageError(...).
int usageError(const CommandSpec &spec, const QString &message)
{
    printErr(QStringLiteral("tremvik-cli: ") + message);
    printErr(QStringLiteral("usage: tremvik-cli ") + spec.usage);
    return ExitUsage;
}

// Wraps a shared ReadCommand so that it stands in the same list, and the same help, as the Qt
// commands. Its run is left empty, so the dispatch has to test read before it calls run.
Command readCommandEntry(const ReadCommand &command)
{
    const auto text = [](std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    };
    Command entry{sharedCommandSpec(text(command.name), text(command.usage),
                                    text(command.description), command.options),
                  {}};
    // Only the address is kept: command must outlive the entry, as the namespace-scope command
    // objects do.
    entry.read = &command;
    return entry;
}

namespace {

std::vector<Command> allCommands()
{
    std::vector<Command> commands = dictionaryCommands();
    // The order here is the order of the help text. The groups are copied, not moved, because the
    // elements of an initializer list are const.
    for (std::vector<Command> more : {lookupCommands(),
                                      {readCommandEntry(searchCommand)},
                                      publishCommands(),
                                      {readCommandEntry(formsOfCommand)}})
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

// The arguments, refused as both doors refuse them (query/arguments.h), and taken as they
// are, a leading byte order mark included.
Result<QStringList> decodedArguments(int argc, char *argv[])
{
    QStringList args;
    // Starts at 1 to skip the program's name, so i is also the argument's place that a refusal is
    // given.
    for (int i = 1; i < argc; ++i) {
        const std::string_view raw(argv[i]);
        if (const std::optional<std::string> refusal = argumentRefusal(raw, i))
            return Result<QStringList>::failure(QString::fromStdString(*refusal));
        args << argumentText(raw);
    }
    return args;
}

int runCommand(int argc, char *argv[])
{
    // Built before the arguments are decoded, as Qt may take options of its own out of argc and
    // argv.
    QCoreApplication app(argc, argv);
    // The quick front end execs this program under another name; the cache of verification
    // stamps is the same tool's.
    QCoreApplication::setApplicationName(QStringLiteral("tremvik-cli"));
    Result<QStringList> decoded = decodedArguments(argc, argv);
    if (!decoded) {
        printErr(QStringLiteral("tremvik-cli: ") + decoded.error());
        return ExitUsage;
    }
    QStringList args = std::move(decoded).value();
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
        // Tested before parseArguments, so help and argument errors of a read command are left to
        // runReadCommand.
        if (command.read) {
            // The same run as the installed front end's, with a replacement that was cut
            // short finished or undone first.
            const std::vector<std::string_view> raw(argv + 2, argv + argc);
            // The command's name was taken from argv[1], so raw starts at argv + 2: for
            // tremvik-cli forms pl psa it holds pl and psa. With no further arguments both ends
            // meet and it is empty.
            const int code = runReadCommand(*command.read, raw, [](const std::string &folder) {
                return std::optional<FolderLock>(
                    lockForQuery(QFile::decodeName(QByteArray::fromStdString(folder))));
            });
            // ReadUnsettled is an internal result and must not leave the process as an exit code.
            return code == ReadUnsettled ? ExitFailure : code;
        }
        const ParsedArguments parsed = parseArguments(args, command.spec);
        // Help comes before the error check, so it is printed even where the other arguments are
        // wrong.
        if (parsed.help) {
            qtPrintOut(QStringLiteral("usage: tremvik-cli ") + command.spec.usage);
            qtPrintOut(QString());
            qtPrintOut(command.spec.description);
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

int main(int argc, char *argv[])
{
    int code = ExitFailure;
    try {
        code = runCommand(argc, argv);
    } catch (const std::bad_alloc &) {
        printErr(QStringLiteral("tremvik-cli: out of memory"));
        return ExitFailure;
    }
    // By now runCommand has returned and its application object and locals are destroyed. Usage
    // errors pass through here too; only running out of memory returns earlier.
    return exitAfterWritingOutput(code);
}
