#pragma once

#include "query/output.h"

#include <QString>

#include <cstdio>

// The lines of the Qt commands, in UTF-8 as every line the tool prints (query/output.h).
inline void printLine(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}
inline void qtPrintOut(const QString &text)
{
    printLine(stdout, text);
}
inline void printErr(const QString &text)
{
    printLine(stderr, text);
}
