#pragma once

#include "dictionary.h"

#include <QString>

// The display text of an entry: headword, " : ", translation and, when the entry has a
// comment, " (", the comment and ")". The lines are used exactly as stored.
// `Entries` is a Dictionary or anything with its headword/translation/comment accessors
// (such as DataFolderReader), so that every reader of the data formats the same way.
template <typename Entries>
void entryTextInto(const Entries &dictionary, Side side, qsizetype row, QString &out)
{
    out.resize(0); // keeps the buffer for the next entry
    out.append(dictionary.headword(side, row));
    out.append(u" : ");
    out.append(dictionary.translation(side, row));
    if (dictionary.hasComment(side, row)) {
        out.append(u" (");
        out.append(dictionary.comment(side, row));
        out.append(u')');
    }
}

template <typename Entries> QString entryText(const Entries &dictionary, Side side, qsizetype row)
{
    QString text;
    entryTextInto(dictionary, side, row, text);
    return text;
}
