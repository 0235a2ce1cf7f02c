#pragma once

#include <QString>

#include <functional>

// The query argument "-" reads the queries from standard input instead, one a line (UTF-8,
// LF or CR LF), and answers each in turn after one load, with the same output as one run
// per query followed by an empty line. A batch ends with the worst exit code of its queries (a usage error above a
// failure above success).
inline bool isBatchArgument(const QString &argument)
{
    return argument == u"-";
}

// Calls `answer` for each line of standard input; returns the batch's exit code.
int answerEachLine(const std::function<int(const QString &query)> &answer);
