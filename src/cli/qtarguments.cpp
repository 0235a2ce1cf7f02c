#include "qtarguments.h"

#include "format/utf8text.h"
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
    return argumentText(text);
}

QStringList qtList(const std::vector<std::string> &list)
{
    QStringList out;
    for (const std::string &s : list)
        out << QString::fromStdString(s);
    return out;
}

} // namespace

CommandSpec sharedCommandSpec(const QString &name, const QString &usage, const QString &description,
                              const OptionSpec &options)
{
    return {name,
            usage,
            description,
            qtList(options.flags),
            qtList(options.valueOptions),
            options.minPositional,
            options.maxPositional};
}

QString argumentText(std::string_view utf8)
{
    // Not QString::fromUtf8, which drops a leading byte order mark.
    std::u16string text;
    if (!utf8ToUtf16(utf8, text))
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // Nor QString::fromUtf16, which takes it for a byte order.
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

ParsedArguments parseArguments(const QStringList &args, const CommandSpec &spec)
{
    const std::vector<std::string> bytes = utf8List(args);
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    const ParsedOptions options =
        parseOptions(views, {utf8List(spec.flags), utf8List(spec.valueOptions), spec.minPositional,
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
