#pragma once

#include "readfolder.h"

#include "format/entrytext.h"
#include "format/keyscan.h"

#include <string>
#include <string_view>

// The rules of the read commands over a folder's entries, in UTF-8.

// The row that typing `text` (UTF-8) into the headword field selects (format/headwordlookup.h):
// on the Esperanto side the x-system is converted first, as Enter in the window's field
// does. -1 for an empty table or a text that is not UTF-8.
std::ptrdiff_t lookupRow(const FolderEntries &entries, Side side, std::string_view text);

// The counterpart of entry `row` of `side` on the other side: the lowest entry there whose
// headword is the same line as this entry's translation. -1 when there is none. `Entries`
// is FolderEntries, or anything with its entry() and entries() (the window's dictionary).
template <typename Entries>
std::ptrdiff_t counterpartRow(const Entries &entries, Side side, std::ptrdiff_t row)
{
    const std::int32_t trans = entries.entry(side, row).trans;
    const auto other = entries.entries(otherSide(side));
    for (std::size_t j = 0; j < other.size(); ++j) {
        if (other[j].head == trans)
            return std::ptrdiff_t(j);
    }
    return -1;
}

// One rule for line and paragraph separators inside an entry's texts (U+2028, U+2029,
// NEL U+0085, VT and FF; a line store's own breaks never reach a text): wherever an entry
// is shown or handed on, each becomes ShownLineBreak.
inline constexpr char16_t ShownLineBreak = u'\u21B5'; // ↵
inline bool isTextSeparator(char16_t unit)
{
    return unit == 0x000B || unit == 0x000C || unit == 0x0085 || unit == 0x2028 || unit == 0x2029;
}
// Appends UTF-8 `text` with its separators shown.
void appendWithSeparatorsShown(std::string_view text, std::string &out);

// The entry box's text: the display text, its separators shown, with the comment on a line
// of its own (the blank before its parenthesis turned into a line break). `comment` is
// null for an entry without one. The window's entry box shows the same text.
std::string entryBoxTextOf(std::string_view headword, std::string_view translation,
                           const std::string_view *comment);
std::string entryBoxText(const FolderEntries &entries, Side side, std::ptrdiff_t row);

enum class SearchCommand { first, previous, next };

// The status-line message of a search that found nothing, in the side's language, in UTF-8,
// with its leading blank.
std::string_view notFoundText(SearchCommand command, SearchMode mode, Side side);
