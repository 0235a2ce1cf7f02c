#include "arguments.h"

ParsedArguments parseArguments(const QStringList &args, const CommandSpec &spec)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // "-1" is a number (a row, say), not an option.
        const bool negativeNumber = arg.size() > 1 && arg.at(1).isDigit();
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-" || negativeNumber) {
            parsed.positional << arg;
            continue;
        }
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        if (arg == u"--help" || arg == u"-h") {
            parsed.help = true;
            continue;
        }
        const qsizetype eq = arg.indexOf(u'=');
        const QString name = eq < 0 ? arg : arg.left(eq);
        if (spec.flags.contains(name)) {
            if (eq >= 0) {
                parsed.error = QStringLiteral("option %1 takes no value").arg(name);
                return parsed;
            }
            parsed.flags.insert(name);
        } else if (spec.valueOptions.contains(name)) {
            if (eq >= 0) {
                parsed.values.insert(name, arg.mid(eq + 1));
            } else if (i + 1 < args.size()) {
                parsed.values.insert(name, args[++i]);
            } else {
                parsed.error = QStringLiteral("option %1 needs a value").arg(name);
                return parsed;
            }
        } else {
            parsed.error = QStringLiteral("unknown option %1").arg(arg);
            return parsed;
        }
    }
    if (parsed.help)
        return parsed;
    if (parsed.positional.size() < spec.minPositional)
        parsed.error = QStringLiteral("missing argument");
    else if (parsed.positional.size() > spec.maxPositional)
        parsed.error = QStringLiteral("unexpected argument '%1'").arg(parsed.positional.last());
    return parsed;
}
