#pragma once

#include <array>
#include <string>
#include <string_view>

// One line of the tab-separated dictionary source, by the rules `build` reads it with:
//   polish<TAB>esperanto[<TAB>comment of the Polish entry[<TAB>comment of the Esperanto entry]]
// The line comes without its line feed (a CR before it is dropped here). Lines starting
// with '#' and lines of only blanks and tabs are skipped. With three fields both entries
// get the comment; a fourth, even an empty one, gives the Esperanto entry its own.

enum class SourceLineKind { row, skipped, invalid };

// The fields of a row, as views into the line (well-formed UTF-8, none with a control
// character), and how many the line has (2 to 4).
struct SourceFields {
    std::array<std::string_view, 4> fields;
    int count = 0;

    std::string_view polish() const { return fields[0]; }
    std::string_view esperanto() const { return fields[1]; }
    std::string_view polishComment() const { return count >= 3 ? fields[2] : std::string_view(); }
    std::string_view esperantoComment() const { return count == 4 ? fields[3] : polishComment(); }
};

// The longest line a source may have: a longer one is an error, so that a file without line
// breaks is never gathered whole.
inline constexpr std::size_t MaxSourceLineBytes = 1 << 20;

// What `line` is; an invalid line gives `reason`.
SourceLineKind parseSourceLine(std::string_view line, SourceFields &row, std::string &reason);
