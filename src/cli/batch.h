#pragma once

#include <QString>

#include <functional>

// The batch input of query/output.h, for the commands in Qt types.
inline bool isBatchArgument(const QString &argument)
{
    return argument == u"-";
}

// Calls `answer` for each line of standard input; returns the batch's exit code.
int answerEachLine(const std::function<int(const QString &query)> &answer);
