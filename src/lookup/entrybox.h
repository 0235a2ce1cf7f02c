#pragma once

#include "dict/dictionary.h"
#include "dict/qtentrytext.h"
#include "dict/shownseparators.h"

#include <QString>

// The entry box: "Hasło" or "Vorto", and the entry's display text, its separators shown,
// with the comment on a line of its own (the blank before its parenthesis turned into a
// line break; a parenthesis of the headword or the translation stays as it is).
QString entryBoxTitle(Side side);

template <typename Entries>
QString entryBoxText(const Entries &dictionary, Side side, qsizetype row)
{
    QString text = withSeparatorsShown(entryText(dictionary, side, row));
    if (dictionary.hasComment(side, row)) {
        // The text ends in " (", the comment and ")"; showing separators keeps lengths.
        const qsizetype comment = QStringView(dictionary.comment(side, row)).size();
        text[text.size() - comment - 3] = u'\n';
    }
    return text;
}
