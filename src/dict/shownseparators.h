#pragma once

#include <QString>
#include <QStringView>

// One rule for line and paragraph separators inside an entry's texts (U+2028, U+2029,
// NEL U+0085, VT and FF; a line store's own breaks never reach a text): wherever an entry
// is shown or handed on (its list row, the entry box, a notebook line, the clipboard),
// each becomes ShownLineBreak. The reader sees that the text breaks there, and an entry
// stays one line where its format needs one line.
inline constexpr char16_t ShownLineBreak = u'\u21B5'; // ↵

bool isTextSeparator(char16_t unit);
bool hasTextSeparator(QStringView text);
QString withSeparatorsShown(QStringView text);
