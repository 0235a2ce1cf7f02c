/*
 * Classifies UTF-16 code units as letters, capitals, small letters or blanks, and changes letter
 * case. The letter tests and case changes answer ASCII by plain comparison and go to the tables of
 * lettertables.inc for the rest, which is included after the two mapping structs because its
 * tables are made of them. Both kinds of table are searched by halving, so they must stay sorted.
 */
#include "letters.h"

#include <algorithm>
#include <iterator>

namespace {

struct CaseMapping {
    char32_t from, to;
};
struct LongCaseMapping {
    char32_t from;
    const char16_t *to;
};

#include "lettertables.inc"

enum : unsigned char { Letter = 1, Capital = 2, Small = 4 };

unsigned char classOf(char16_t unit)
{
    const auto *end = std::end(letterRunStarts);
    // upper_bound finds the first run starting after `unit`, so the one before it holds the unit:
    // with starts 10, 20 and 30, unit 25 falls in the run from 20. The first start must not lie
    // above any unit asked for, or the step back would leave the table.
    const auto *run = std::upper_bound(std::begin(letterRunStarts), end, unit) - 1;
    return letterRunClasses[run - std::begin(letterRunStarts)];
}

template <std::size_t N> const CaseMapping *mappingOf(const CaseMapping (&table)[N], char32_t code)
{
    const CaseMapping *found = std::lower_bound(
        table, table + N, code, [](const CaseMapping &m, char32_t c) { return m.from < c; });
    return found != table + N && found->from == code ? found : nullptr;
}

void appendCodePoint(char32_t code, std::u16string &out)
{
    if (code < 0x10000) {
        out.push_back(char16_t(code));
    } else {
        code -= 0x10000;
        out.push_back(char16_t(0xD800 + (code >> 10)));
        out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
    }
}

} // namespace

bool isLetterUnit(char16_t unit)
{
    // Setting bit 0x20 takes `A` (0x41) to `a` (0x61), so one range serves both cases; `[` becomes
    // `{`, which still lies outside it.
    if (unit < 0x80)
        return (unit | 0x20) >= u'a' && (unit | 0x20) <= u'z';
    return classOf(unit) & Letter;
}

bool isCapitalUnit(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z';
    return classOf(unit) & Capital;
}

bool isSmallUnit(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z';
    return classOf(unit) & Small;
}

char16_t capitalOfUnit(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z' ? char16_t(unit - 32) : unit;
    const CaseMapping *m = mappingOf(capitalLetterTable, unit);
    return m ? char16_t(m->to) : unit;
}

bool isBlankUnit(char16_t unit)
{
    switch (unit) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        // Tab to carriage return, and the typographic spaces; the zero-width space U+200B is just
        // past the end and does not count as blank.
        return (unit >= 9 && unit <= 13) || (unit >= 0x2000 && unit <= 0x200A);
    }
}

std::u16string smallLetters(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            out.push_back(unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit);
            continue;
        }
        char32_t code = unit;
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        // The pair is joined before the tables are searched, since they are keyed by whole code
        // points; ++i skips its second half.
        if (pair)
            code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (const CaseMapping *m = mappingOf(smallLetterTable, code)) {
            appendCodePoint(m->to, out);
            continue;
        }
        // Reached only when no one-to-one mapping exists; these letters become several units, so
        // the result can be longer than `text`.
        const auto *longer =
            std::find_if(std::begin(longSmallLetterTable), std::end(longSmallLetterTable),
                         [&](const LongCaseMapping &m) { return m.from == code; });
        if (longer != std::end(longSmallLetterTable))
            out += longer->to;
        else
            appendCodePoint(code, out);
    }
    return out;
}

std::u16string_view trimmedText(std::u16string_view text)
{
    // Only the view shrinks: the result still points into the caller's text, and wholly blank text
    // ends up empty, which the second loop tests before calling back().
    while (!text.empty() && isBlankUnit(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankUnit(text.back()))
        text.remove_suffix(1);
    return text;
}

std::size_t letterUnitCount(std::u16string_view text)
{
    // Units are judged singly, so the two halves of a surrogate pair are never joined into one
    // letter here.
    return std::size_t(std::count_if(text.begin(), text.end(), isLetterUnit));
}
