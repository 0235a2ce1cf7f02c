#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// What a notebook keeps on request: its text as a UTF-8 file, and its entries as a card
// list that Anki imports.

// The notebook's lines as a UTF-8 text file: each line ended by a line feed (the system's
// own break on Windows, CR LF), no byte order mark; an empty notebook is an empty file.
QByteArray notebookTextFile(QStringView text);

// The parts of a line as the all command writes it: "headword : translation (comment)".
// A line without " : " is all headword; a comment is the parenthesis that closes the line
// (its own parentheses inside it balanced).
struct NotebookEntry {
    QString headword;
    QString translation;
    QString comment;
    friend bool operator==(const NotebookEntry &, const NotebookEntry &) = default;
};
NotebookEntry notebookEntry(QStringView line);

// The notebook as tab-separated cards, UTF-8, one per line that is not blank:
// headword<TAB>translation<TAB>comment, after the header lines that tell Anki the
// separator, that the fields are plain text and what the columns are. A field holding a
// quotation mark is quoted, its marks doubled.
QByteArray ankiCards(QStringView text);
