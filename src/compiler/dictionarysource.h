#pragma once

#include "format/sourceline.h"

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
    int fieldCount = 2; // as the line has them: 2 to 4
};

struct SourceParseResult {
    std::vector<SourceRow> rows;
    QString error; // "FILE:LINE: reason"; empty on success

    bool ok() const { return error.isEmpty(); }
};

// What one line of a source is.
enum class SourceLine { row, skipped, invalid };

// One line of the source by the format's rule (format/sourceline.h), its fields as a row.
SourceLine qtParseSourceLine(QByteArrayView line, SourceRow &row, QString &reason);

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

// Reads the source at `path` as readDictionarySource does, but on past every invalid or
// overlong line: each row goes to `row` with its line number, each problem to `problem`
// ("FILE:LINE: reason", or "FILE: reason" when the file cannot be read). Returns the number
// of problems.
qsizetype checkDictionarySource(const QString &path,
                                const std::function<void(qsizetype line, SourceRow &&)> &row,
                                const std::function<void(const QString &)> &problem);
