#pragma once

#include "dictionary.h"
#include "format/entrytext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

template <> struct EntryTextMarks<QString> {
    static constexpr QStringView colon = u" : ", open = u" (", close = u")";
};
template <> struct EntryTextMarks<QByteArray> {
    static constexpr QByteArrayView colon = " : ", open = " (", close = ")";
};

template <typename Entries>
void entryTextInto(const Entries &dictionary, Side side, qsizetype row, QString &out)
{
    out.resize(0); // keeps the buffer for the next entry
    appendEntryText(dictionary, side, row, out);
}

template <typename Entries> QString entryText(const Entries &dictionary, Side side, qsizetype row)
{
    QString text;
    entryTextInto(dictionary, side, row, text);
    return text;
}
