#include "arguments.h"

#include "format/datafiles.h"
#include "format/utf8text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The UTF-16 unit of the character after the first byte of a UTF-8 text (valid, as both
// doors check first); 0 when there is none, or the character lies beyond the Basic
// Multilingual Plane (whose first unit is a surrogate).
char32_t secondUnit(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(text[i])); };
    if (text.size() < 2)
        return 0;
    const char32_t lead = byte(1);
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0 && text.size() >= 3)
        return (lead & 0x1F) << 6 | (byte(2) & 0x3F);
    if ((lead & 0xF0) == 0xE0 && text.size() >= 4)
        return (lead & 0x0F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    return 0;
}

// Whether UTF-16 unit `c` is a decimal digit (Unicode category Nd) of the Basic
// Multilingual Plane: digits come in runs of ten from these zeros.
bool isDecimalDigit(char32_t c)
{
    static constexpr std::array<char32_t, 37> zeros = {
        0x30,   0x660,  0x6f0,  0x7c0,  0x966,  0x9e6,  0xa66,  0xae6,  0xb66,  0xbe6,
        0xc66,  0xce6,  0xd66,  0xde6,  0xe50,  0xed0,  0xf20,  0x1040, 0x1090, 0x17e0,
        0x1810, 0x1946, 0x19d0, 0x1a80, 0x1a90, 0x1b50, 0x1bb0, 0x1c40, 0x1c50, 0xa620,
        0xa8d0, 0xa900, 0xa9d0, 0xa9f0, 0xaa50, 0xabf0, 0xff10};
    return std::any_of(zeros.begin(), zeros.end(),
                       [c](char32_t zero) { return c >= zero && c < zero + 10; });
}

bool contains(const std::vector<std::string> &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

bool ParsedOptions::hasFlag(std::string_view name) const
{
    return contains(flags, name);
}

const std::string *ParsedOptions::value(std::string_view name) const
{
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        if (it->first == name)
            return &it->second;
    }
    return nullptr;
}

ParsedOptions parseOptions(const std::vector<std::string_view> &arguments, const OptionSpec &spec)
{
    ParsedOptions parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        const bool negativeNumber = arg.size() > 1 && isDecimalDigit(secondUnit(arg));
        if (optionsEnded || !arg.starts_with('-') || arg == "-" || negativeNumber) {
            parsed.dashedPositional =
                parsed.dashedPositional || (!optionsEnded && arg.starts_with('-'));
            parsed.positional.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        // Which of two would count is a guess the user should not have to make.
        if (parsed.hasFlag(name) || parsed.value(name)) {
            parsed.error = "option " + std::string(name) + " given twice";
            return parsed;
        }
        if (contains(spec.flags, name)) {
            if (eq != std::string_view::npos) {
                parsed.error = "option " + std::string(name) + " takes no value";
                return parsed;
            }
            parsed.flags.emplace_back(name);
        } else if (contains(spec.valueOptions, name)) {
            if (eq != std::string_view::npos) {
                parsed.values.emplace_back(name, arg.substr(eq + 1));
            } else if (i + 1 < arguments.size()) {
                parsed.values.emplace_back(name, arguments[++i]);
            } else {
                parsed.error = "option " + std::string(name) + " needs a value";
                return parsed;
            }
        } else {
            parsed.error = "unknown option " + std::string(arg);
            return parsed;
        }
    }
    if (parsed.help)
        return parsed;
    if (parsed.positional.size() < std::size_t(spec.minPositional))
        parsed.error = "missing argument";
    else if (parsed.positional.size() > std::size_t(spec.maxPositional))
        parsed.error = "unexpected argument '" + parsed.positional.back() + "'";
    return parsed;
}

std::optional<std::string> argumentRefusal(std::string_view argument, int number)
{
    std::u16string ignored;
    if (utf8ToUtf16(argument, ignored))
        return std::nullopt;
    // Percent-encoded but for letters, digits and "/-_.~", as the message always showed it.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
            c == '~') {
            shown += c;
        } else {
            shown += '%';
            shown += hex[byte >> 4];
            shown += hex[byte & 15];
        }
    }
    return "argument " + std::to_string(number) +
           " is not valid in the system's encoding: " + shown;
}

std::string dataFolderArgument(const std::vector<std::string_view> &arguments)
{
    std::string folder(defaultDataFolder);
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (arguments[i].starts_with("--data="))
            folder = arguments[i].substr(7);
        else if (arguments[i] == "--data" && i + 1 < arguments.size())
            folder = arguments[++i];
    }
    return folder;
}

std::optional<Side> sideArgument(std::string_view argument)
{
    if (argument == "pl")
        return Side::pl;
    if (argument == "eo")
        return Side::eo;
    return std::nullopt;
}

const OptionSpec &lookupOptions()
{
    static const OptionSpec spec{{}, {"--data"}, 2, 2};
    return spec;
}

const OptionSpec &searchOptions()
{
    static const OptionSpec spec{{"--shift", "--ctrl", "--alt"}, {"--row", "--data"}, 3, 3};
    return spec;
}

const OptionSpec &formsOptions()
{
    static const OptionSpec options{{}, {"--data"}, 2, 2};
    return options;
}

const OptionSpec &formsOfOptions()
{
    static const OptionSpec options{{"--labels"}, {}, 2, 2};
    return options;
}
