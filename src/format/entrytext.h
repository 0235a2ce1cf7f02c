#pragma once

#include "side.h"

#include <string>
#include <string_view>

// The punctuation of an entry's display text, in the output's own encoding.
template <typename Text> struct EntryTextMarks;
template <> struct EntryTextMarks<std::string> {
    static constexpr std::string_view colon = " : ", open = " (", close = ")";
};
template <> struct EntryTextMarks<std::u16string> {
    static constexpr std::u16string_view colon = u" : ", open = u" (", close = u")";
};

// Appends the display text of an entry: headword, " : ", translation and, when the entry has
// a comment, " (", the comment and ")". The lines are used exactly as stored.
// `Entries` is a Dictionary or anything with its headword/translation/comment accessors
// (such as a reader of the files, or its UTF-8 view with a byte string `out`), so that every
// reader of the data formats the same way.
template <typename Entries, typename Row, typename Text>
void appendEntryText(const Entries &dictionary, Side side, Row row, Text &out)
{
    using Marks = EntryTextMarks<Text>;
    out.append(dictionary.headword(side, row));
    out.append(Marks::colon);
    out.append(dictionary.translation(side, row));
    if (dictionary.hasComment(side, row)) {
        out.append(Marks::open);
        out.append(dictionary.comment(side, row));
        out.append(Marks::close);
    }
}
