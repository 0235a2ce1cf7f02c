#pragma once

#include "dictionary.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The punctuation of an entry's display text, in the output's own encoding.
template <typename Text> struct EntryTextMarks;
template <> struct EntryTextMarks<QString> {
    static constexpr QStringView colon = u" : ", open = u" (", close = u")";
};
template <> struct EntryTextMarks<QByteArray> {
    static constexpr QByteArrayView colon = " : ", open = " (", close = ")";
};

// Appends the display text of an entry: headword, " : ", translation and, when the entry has
// a comment, " (", the comment and ")". The lines are used exactly as stored.
// `Entries` is a Dictionary or anything with its headword/translation/comment accessors
// (such as DataFolderReader, or its UTF-8 view with a QByteArray `out`), so that every
// reader of the data formats the same way.
template <typename Entries, typename Text>
void appendEntryText(const Entries &dictionary, Side side, qsizetype row, Text &out)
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

template <typename Entries>
void entryTextInto(const Entries &dictionary, Side side, qsizetype row, QString &out)
{
    out.resize(0); // keeps the buffer for the next entry
    appendEntryText(dictionary, side, row, out);
}

// Allocates a new string on each call; a loop over many rows does better with entryTextInto and
// one buffer.
template <typename Entries> QString entryText(const Entries &dictionary, Side side, qsizetype row)
{
    QString text;
    entryTextInto(dictionary, side, row, text);
    return text;
}
