#include "linelist.h"

#include "checksums.h"

#include "utf8text.h"

#include <algorithm>
#include <cstring>
#include <limits>

std::vector<std::uint32_t> utf8LineStarts(std::string_view file, std::ptrdiff_t expectedLines)
{
    using uchar = unsigned char;
    using quint32 = std::uint32_t;
    if (file.size() >= std::numeric_limits<quint32>::max())
        return {};
    const auto *const begin = reinterpret_cast<const uchar *>(file.data());
    const uchar *first = begin;
    if (file.starts_with("\xEF\xBB\xBF"))
        first += 3;
    const uchar *const end = begin + file.size();
    std::vector<quint32> starts;
    starts.reserve(std::size_t(std::max<std::ptrdiff_t>(expectedLines, 0)) + 1);
    const std::size_t length = std::size_t(end - first);
    // An empty text may have no bytes at all (a null pointer), which memchr must not see.
    if (length == 0 || (!std::memchr(first, '\r', length) && !std::memchr(first, '\0', length))) {
        // Only line feeds break these lines (the usual case): memchr finds them far faster
        // than the general rule's walk, with the same lines.
        for (const uchar *line = first; line != end;) {
            starts.push_back(quint32(line - begin));
            const auto *feed =
                static_cast<const uchar *>(std::memchr(line, '\n', std::size_t(end - line)));
            line = feed ? feed + 1 : end;
        }
        starts.push_back(quint32(end - begin));
        return starts;
    }
    forEachLine<uchar>(first, end, [&](const uchar *line, const uchar *) {
        starts.push_back(quint32(line - begin));
    });
    starts.push_back(quint32(textEnd(first, end) - begin));
    return starts;
}

namespace {

// The length of a line's bytes without the one break (CR, LF or CR LF) that ends them, or
// nothing when none does.
std::optional<std::size_t> lengthWithoutBreak(std::string_view bytes)
{
    std::size_t length = bytes.size();
    if (length > 0 && bytes[length - 1] == '\n') {
        --length;
        if (length > 0 && bytes[length - 1] == '\r')
            --length;
        return length;
    }
    if (length > 0 && bytes[length - 1] == '\r')
        return length - 1;
    return std::nullopt;
}

// Files of 4 GiB or more have no 32-bit line starts: split after decoding instead.
bool decodeLinesOfHugeFile(std::string_view utf8, DecodedLines &out)
{
    if (!utf8ToUtf16(utf8, out.text))
        return false;
    out.starts.assign(1, 0);
    char16_t *const begin = out.text.data();
    out.text.resize(joinLinesInPlace(begin, begin + out.text.size(), [&](std::size_t end) {
        out.starts.push_back(std::ptrdiff_t(end));
    }));
    return true;
}

} // namespace

bool decodeLines(std::string_view file, DecodedLines &out, std::vector<std::uint32_t> *lineStarts)
{
    std::vector<std::uint32_t> starts = utf8LineStarts(file);
    if (starts.empty()) {
        const std::size_t mark = file.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        return decodeLinesOfHugeFile(file.substr(mark), out);
    }
    // Each line is decoded where it ends up: no second pass to take the breaks out.
    out.text.resize(file.size());
    char16_t *const begin = out.text.data();
    char16_t *to = begin;
    const std::size_t lines = starts.size() - 1;
    out.starts.assign(1, 0);
    out.starts.reserve(starts.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string_view bytes = file.substr(starts[i], starts[i + 1] - starts[i]);
        to = utf8ToUtf16(bytes.substr(0, lengthWithoutBreak(bytes).value_or(bytes.size())), to);
        if (!to)
            return false;
        out.starts.push_back(to - begin);
    }
    out.text.resize(std::size_t(to - begin));
    // What follows a U+0000 is not text, but it is part of a UTF-8 file all the same.
    const std::string_view rest = file.substr(starts.back());
    if (!rest.empty()) {
        std::u16string ignored;
        if (!utf8ToUtf16(rest, ignored))
            return false;
    }
    if (lineStarts)
        *lineStarts = std::move(starts);
    return true;
}

bool checkLines(std::string_view file, std::uint64_t &lineCount, std::uint32_t &checksum,
                std::vector<std::uint32_t> *lineStarts)
{
    std::vector<std::uint32_t> starts = utf8LineStarts(file);
    if (starts.empty()) {
        DecodedLines lines;
        if (!decodeLines(file, lines))
            return false;
        lineCount = lines.count();
        checksum = joinedTextChecksum(lines.text);
        return true;
    }
    // The fold of the joined text from its last unit to its first is the unit k places from
    // the start turned k places (modulo 32) for every k, so it is made front to back.
    std::uint32_t value = 0;
    std::uint64_t unit = 0;
    std::u16string line;
    const std::size_t lines = starts.size() - 1;
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string_view bytes = file.substr(starts[i], starts[i + 1] - starts[i]);
        if (!utf8ToUtf16(bytes.substr(0, lengthWithoutBreak(bytes).value_or(bytes.size())), line))
            return false;
        for (const char16_t u : line) {
            const unsigned turn = unsigned(unit++ % 32);
            const std::uint32_t item = u;
            value ^= turn == 0 ? item : (item << turn) | (item >> (32 - turn));
        }
    }
    // What follows a U+0000 is not text, but it is part of a UTF-8 file all the same.
    const std::string_view rest = file.substr(starts.back());
    if (!rest.empty() && !utf8ToUtf16(rest, line))
        return false;
    lineCount = lines;
    checksum = value;
    if (lineStarts)
        *lineStarts = std::move(starts);
    return true;
}

std::optional<std::string_view> lineOfDelimitedBytes(std::string_view bytes, bool last)
{
    const std::optional<std::size_t> length = lengthWithoutBreak(bytes);
    if (!length && !last)
        return std::nullopt;
    const std::string_view text = bytes.substr(0, length.value_or(bytes.size()));
    // One pass without a branch a byte: lines are short, and three searches of their own
    // cost more than the line.
    bool inside = false;
    for (const char c : text)
        inside |= (c == '\n') | (c == '\r') | (c == '\0');
    if (inside)
        return std::nullopt;
    return text;
}
