#pragma once

#include "query/output.h"

#include <QString>

#include <cstdio>

// Every line the tool prints is UTF-8 ended by one line feed.
inline void printLine(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}
inline void printOut(const QString &text)
{
    printLine(stdout, text);
}
inline void printErr(const QString &text)
{
    printLine(stderr, text);
}
