#pragma once

#include <QString>
#include <QStringView>

// The notebook's line count: the text split at its line breaks (CR LF, LF or CR), a last
// line that is empty not counted. "" has 0 lines, "abc" 1, "abc\n" 1, "abc\n\n" 2, "\n" 1.
qsizetype notebookLineCount(QStringView text);

// A line as the notebook can hold it, so that one appended entry stays one line: its
// separators shown (withSeparatorsShown), and U+FDD0 to U+FDEF, which the text editor
// uses to mark frames, as U+FFFD.
QString notebookLine(QStringView text);
