/*
 * Joins an entry's headword, translation and optional comment into one text, such as "kot : kato
 * (besto)".
 */
#include "entrytext.h"

void entryTextInto(const Dictionary &dictionary, Side side, qsizetype row, QString &out)
{
    out.resize(0); // keeps the buffer for the next entry
    out.append(dictionary.headword(side, row));
    out.append(u" : ");
    out.append(dictionary.translation(side, row));
    // Without this test an entry that has no comment would end in empty brackets.
    if (dictionary.hasComment(side, row)) {
        out.append(u" (");
        out.append(dictionary.comment(side, row));
        out.append(u')');
    }
}

QString entryText(const Dictionary &dictionary, Side side, qsizetype row)
{
    QString text;
    entryTextInto(dictionary, side, row, text);
    return text;
}
