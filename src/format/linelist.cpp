#include "linelist.h"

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
    if (!std::memchr(first, '\r', length) && !std::memchr(first, '\0', length)) {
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
