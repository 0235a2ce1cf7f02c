#include "readcommand.h"

#include "format/datafiles.h"

#include <array>
#include <charconv>

int ReadRun::usageError(std::string_view message) const
{
    printError(message);
    std::string usage = "usage: tremvik-cli ";
    usage += m_command.usage;
    usage += '\n';
    std::fwrite(usage.data(), 1, usage.size(), stderr);
    return ExitUsage;
}

const ReadFolder *ReadRun::folder(ReadFolder::IndexCheck check)
{
    if (m_folder || m_unsettled)
        return m_folder.get();
    const std::string *data = m_parsed.value("--data");
    const std::string path = data ? *data : std::string(defaultDataFolder);
    m_unsettled =
        ReadFolder::open(path, m_settle, check, m_folder) == ReadFolder::Opening::unsettled;
    return m_folder.get();
}

bool ReadRun::misread()
{
    if (!m_folder || m_folder->entries().readError().empty())
        return false;
    m_folder.reset();
    (void)folder(ReadFolder::IndexCheck::whole);
    return true;
}

const ReadCommand *findReadCommand(std::string_view name)
{
    static const std::array<const ReadCommand *, 6> commands = {
        &lookupCommand, &formsCommand, &syncCommand, &showCommand, &searchCommand, &formsOfCommand};
    for (const ReadCommand *command : commands) {
        if (command->name == name)
            return command;
    }
    return nullptr;
}

int runReadCommand(const ReadCommand &command, const std::vector<std::string_view> &arguments,
                   const SettleFolder &settle)
{
    ParsedOptions parsed = parseOptions(arguments, command.options);
    if (parsed.help) {
        std::string help = "usage: tremvik-cli ";
        help += command.usage;
        help += "\n\n";
        help += command.description;
        printOut(help);
        return ExitOk;
    }
    const auto usageError = [&](std::string_view message) {
        return ReadRun(command, {}, Side::pl, {}).usageError(message);
    };
    if (!parsed.error.empty())
        return usageError(parsed.error);
    const std::optional<Side> side = sideArgument(parsed.positional[0]);
    if (!side)
        return usageError("the side is pl or eo");
    ReadRun run(command, std::move(parsed), *side, settle);
    const int code = command.run(run);
    return run.unsettled() ? ReadUnsettled : run.finish(code);
}

std::optional<long long> parseRow(std::string_view text)
{
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    long long row = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return row;
}
