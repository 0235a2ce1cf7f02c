#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// One row of a dictionary source: a Polish word and its Esperanto translation, and the
// comments of the Polish and the Esperanto entry (empty for none).
struct SourceRow {
    QString polish;
    QString esperanto;
    QString plComment;
    QString eoComment;
};

struct SourceParseResult {
    std::vector<SourceRow> rows;
    QString error; // "FILE:LINE: reason"; empty on success

    bool ok() const { return error.isEmpty(); }
};

// What one line of a source is.
enum class SourceLine { row, skipped, invalid };

// The longest line a source may have: a longer one is an error, so that a file without line
// breaks is never gathered whole.
inline constexpr qsizetype MaxSourceLineBytes = 1 << 20;

// Parses one line of the tab-separated source format (without its line break; a CR before
// it is dropped here):
//   polish<TAB>esperanto[<TAB>comment of the Polish entry[<TAB>comment of the Esperanto entry]]
// Lines starting with '#' and blank lines are skipped. With three columns both entries get
// the comment; a fourth column, even an empty one, gives the Esperanto entry its own. An
// invalid line gives `reason`.
SourceLine parseSourceLine(QByteArrayView line, SourceRow &row, QString &reason);

// Parses a whole source held in memory (an optional byte order mark first).
SourceParseResult parseDictionarySource(const QByteArray &utf8, const QString &fileName);

struct SourceReadResult {
    qsizetype rows = 0;
    QString error; // "FILE: reason" or "FILE:LINE: reason"; empty on success

    bool ok() const { return error.isEmpty(); }
};

// Reads the source file at `path` a block at a time, giving each row to `addRow` as it is
// read, and stops at the first invalid line: memory stays with what the rows make, never the
// whole file. Anything but a regular file (a pipe, a device, a folder) is refused before it
// is read, since it may never end or never answer.
SourceReadResult readDictionarySource(const QString &path,
                                      const std::function<void(SourceRow &&)> &addRow);
