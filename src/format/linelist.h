#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The line rule of the data files' text: lines end at CR, LF or CR LF, U+0000 ends the
// text, and a break at the very end adds no line. The three characters are single code
// units in UTF-8 and UTF-16 alike, so the rule runs on either without decoding.
// Calls line(begin, end) for each line in order.
template <typename Unit, typename LineFunction>
void forEachLine(const Unit *begin, const Unit *end, LineFunction &&line)
{
    static_assert(std::is_unsigned_v<Unit>, "compare code units as unsigned values");
    const Unit *lineStart = begin;
    for (const Unit *p = begin; p != end; ++p) {
        const Unit c = *p;
        if (c > Unit('\r') || (c != Unit('\r') && c != Unit('\n') && c != Unit(0)))
            continue;
        if (c == Unit(0)) {
            end = p;
            break;
        }
        line(lineStart, p);
        if (c == Unit('\r') && p + 1 != end && p[1] == Unit('\n'))
            ++p;
        lineStart = p + 1;
    }
    // Text after the last break is the last line.
    if (lineStart != end)
        line(lineStart, end);
}

// Removes the line breaks from [begin, end) by the same rule, in place: the lines move
// towards `begin`, and lineEnd(offset) is told where each ends in the joined text. Gives the
// joined text's length.
template <typename Unit, typename LineEnd>
std::size_t joinLinesInPlace(Unit *begin, Unit *end, LineEnd &&lineEnd)
{
    Unit *out = begin;
    forEachLine<Unit>(begin, end, [&](const Unit *from, const Unit *to) {
        // Lines only move towards the start of the buffer.
        std::memmove(out, from, std::size_t(to - from) * sizeof(Unit));
        out += to - from;
        lineEnd(std::size_t(out - begin));
    });
    return std::size_t(out - begin);
}

// Where the text ends: at the first U+0000, else at `end`.
template <typename Unit> const Unit *textEnd(const Unit *begin, const Unit *end)
{
    for (const Unit *p = begin; p != end; ++p) {
        if (*p == Unit(0))
            return p;
    }
    return end;
}

// Where each line of a UTF-8 text file starts, as byte offsets from the file's start (after
// an optional byte order mark), followed by where its text ends. Empty for a file of 4 GiB
// or more, whose offsets would not fit. `expectedLines` only reserves room.
std::vector<std::uint32_t> utf8LineStarts(std::string_view file, std::ptrdiff_t expectedLines = 0);

// The line starts of dpl.txt, deo.txt and dco.txt.
using LineStartIndexes = std::array<std::vector<std::uint32_t>, 3>;

// The lines of a text store, decoded: all lines back to back without their breaks, and where
// each starts (starts[0] is 0; starts[i + 1] is where line i ends).
struct DecodedLines {
    std::u16string text;
    std::vector<std::ptrdiff_t> starts{0};

    std::size_t count() const { return starts.size() - 1; }
};

// Decodes a UTF-8 text file into its lines: one byte order mark at the start is skipped (a
// second one is text), and the line rule above splits the rest. False, leaving `out`
// unspecified, when the bytes are not well-formed UTF-8 (after a U+0000 too). With
// `lineStarts`, also gives utf8LineStarts of the file.
bool decodeLines(std::string_view file, DecodedLines &out,
                 std::vector<std::uint32_t> *lineStarts = nullptr);

// What decodeLines checks and counts of a text file, without keeping its lines: false when
// the bytes are not well-formed UTF-8; else the number of lines and joinedTextChecksum of
// them (checksums.h), each line decoded in turn into a small buffer. With `lineStarts`, also
// gives utf8LineStarts of the file.
bool checkLines(std::string_view file, std::uint64_t &lineCount, std::uint32_t &checksum,
                std::vector<std::uint32_t> *lineStarts = nullptr);

// The text of one line from its bytes up to where the next line starts (as utf8LineStarts
// gives them): the bytes without the one break (CR, LF or CR LF) that ends them. Nothing when
// they are not one line by the rule: a break or U+0000 inside, or no break at the end of a
// line that is not the last.
std::optional<std::string_view> lineOfDelimitedBytes(std::string_view bytes, bool last);
