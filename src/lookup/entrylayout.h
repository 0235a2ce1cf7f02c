#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

// The colours of a drawn entry row, by their role.
enum class RunColor { Red, Green, Black, Navy, Blue, Maroon };

// One piece of text drawn in an entry row: its top-left corner (x from the list's left
// edge, y from the cell's top), size in points and colour.
struct DrawnRun {
    QString text;
    int x = 0;
    int y = 0;
    int points = 0;
    RunColor color = RunColor::Black;

    friend bool operator==(const DrawnRun &, const DrawnRun &) = default;
};

// The width in pixels of a text at a size in points, as the renderer measures it.
using TextWidth = std::function<int(QStringView text, int points)>;

inline constexpr int NumberPoints = 7;
inline constexpr int ListPoints = 12;
inline constexpr int CommentPoints = 11;

// The comment syntax (format/commentvocabulary.h): a marker first, then "U", then
// subject-field abbreviations, then free text.
bool isMarkerWord(QStringView word);
bool isDomainAbbreviation(QStringView word);

// What a dictionary's writer should mend in a comment, read as the entry list reads it: a
// blank at an end or two in a row, a marker or "U" where none is recognised, an
// abbreviation after free text, and a word that looks like an abbreviation (up to seven
// small letters and a full stop) but is none of the program's. Empty when it is well formed.
QStringList commentProblems(QStringView comment);

// The text before the first blank and at most 1000 characters after it.
struct SplitWord {
    QStringView word;
    QStringView rest;
};
SplitWord splitFirstWord(QStringView text);

// Lays out one entry row: number (row + 1, right-aligned to x = 44, red on the Polish list
// and green on the Esperanto one), headword, translation and the comment groups.
std::vector<DrawnRun> layoutEntryRow(bool polishList, qsizetype row, QStringView head,
                                     QStringView trans, QStringView comment,
                                     const TextWidth &width);
