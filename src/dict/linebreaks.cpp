/*
 * Computes where each line of a UTF-8 file starts, as byte offsets from the file's first byte,
 * with one more offset at the end for where the text stops.
 */
#include "linebreaks.h"

#include <algorithm>
#include <cstring>
#include <limits>

// A file of 4294967295 bytes or more gives an empty vector, to keep offsets within 32 bits. Any
// other gives at least the closing offset, so an empty file gives {0}.
std::vector<quint32> utf8LineStarts(QByteArrayView file, qsizetype expectedLines)
{
    if (file.size() >= qsizetype(std::numeric_limits<quint32>::max()))
        return {};
    const auto *const begin = reinterpret_cast<const uchar *>(file.data());
    const uchar *first = begin;
    // The byte order mark is skipped but still counted: the mark followed by "a\nb" gives 3, 5 and
    // 6.
    if (file.startsWith("\xEF\xBB\xBF"))
        first += 3;
    const uchar *const end = begin + file.size();
    std::vector<quint32> starts;
    starts.reserve(std::size_t(std::max<qsizetype>(expectedLines, 0)) + 1);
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
