#include "sourceline.h"

#include "utf8text.h"

namespace {

constexpr const char *fieldNames[4] = {"Polish word", "Esperanto word", "Polish comment",
                                       "Esperanto comment"};

// A field may hold no control character (C0, DEL or C1): they would break the line stores
// or show as nothing. C0 and DEL are single bytes; C1 is U+0080..U+009F, C2 80..C2 9F.
bool hasControlCharacter(std::string_view field)
{
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto byte = static_cast<unsigned char>(field[i]);
        if (byte < 0x20 || byte == 0x7F)
            return true;
        if (byte == 0xC2 && i + 1 < field.size() &&
            static_cast<unsigned char>(field[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

SourceLineKind parseSourceLine(std::string_view line, SourceFields &row, std::string &reason)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    const auto fail = [&](std::string why) {
        reason = std::move(why);
        return SourceLineKind::invalid;
    };
    std::u16string ignored;
    if (!utf8ToUtf16(line, ignored))
        return fail("not valid UTF-8");
    if (isBlank(line) || line.starts_with('#'))
        return SourceLineKind::skipped;

    row = SourceFields{};
    for (std::size_t from = 0;;) {
        if (row.count == 4)
            return fail("too many columns: a field holds a tab");
        const std::size_t tab = line.find('\t', from);
        row.fields[std::size_t(row.count++)] = line.substr(from, tab - from);
        if (tab == std::string_view::npos)
            break;
        from = tab + 1;
    }
    if (row.count < 2)
        return fail("missing column: expected polish<TAB>esperanto");
    for (int i = 0; i < row.count; ++i) {
        if (hasControlCharacter(row.fields[std::size_t(i)]))
            return fail(std::string(fieldNames[i]) + " holds a control character");
    }
    for (int i = 0; i < 2; ++i) {
        if (row.fields[std::size_t(i)].empty())
            return fail(std::string(fieldNames[i]) + " is empty");
    }
    return SourceLineKind::row;
}
