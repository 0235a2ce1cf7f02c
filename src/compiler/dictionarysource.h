#pragma once

#include <QByteArray>
#include <QString>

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

// Parses the tab-separated source format:
//   polish<TAB>esperanto[<TAB>comment of the Polish entry[<TAB>comment of the Esperanto entry]]
// Lines starting with '#' and blank lines are ignored. With three columns both entries get
// the comment; a fourth column, even an empty one, gives the Esperanto entry its own.
SourceParseResult parseDictionarySource(const QByteArray &utf8, const QString &fileName);
