#include "arguments.h"

#include "query/arguments.h"

namespace {

std::vector<std::string> utf8List(const QStringList &list)
{
    std::vector<std::string> out;
    out.reserve(std::size_t(list.size()));
    for (const QString &s : list)
        out.push_back(s.toStdString());
    return out;
}

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

ParsedArguments parseArguments(const QStringList &args, const CommandSpec &spec)
{
    const std::vector<std::string> bytes = utf8List(args);
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    const ParsedOptions options = parseOptions(
        views, {utf8List(spec.flags), utf8List(spec.valueOptions), spec.minPositional,
                spec.maxPositional});
    ParsedArguments parsed;
    for (const std::string &p : options.positional)
        parsed.positional << fromUtf8(p);
    for (const std::string &f : options.flags)
        parsed.flags.insert(fromUtf8(f));
    for (const auto &[name, value] : options.values)
        parsed.values.insert(fromUtf8(name), fromUtf8(value));
    parsed.help = options.help;
    parsed.error = fromUtf8(options.error);
    return parsed;
}
