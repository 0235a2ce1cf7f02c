#pragma once

#include "dict/dictionary.h"
#include "dict/qtentrytext.h"
#include "dict/shownseparators.h"
#include "query/entryreads.h"

#include <QString>

// The entry box: "Hasło" or "Vorto", and the entry's display text, its separators shown,
// with the comment on a line of its own (the blank before its parenthesis turned into a
// line break; a parenthesis of the headword or the translation stays as it is).
QString entryBoxTitle(Side side);

// The text is made by the command line's rule (query/entryreads.h), on the entry's texts in
// UTF-8.
template <typename Entries>
QString qtEntryBoxText(const Entries &dictionary, Side side, qsizetype row)
{
    const QByteArray headword = QStringView(dictionary.headword(side, row)).toUtf8();
    const QByteArray translation = QStringView(dictionary.translation(side, row)).toUtf8();
    const bool hasComment = dictionary.hasComment(side, row);
    const QByteArray comment =
        hasComment ? QStringView(dictionary.comment(side, row)).toUtf8() : QByteArray();
    const std::string_view commentView(comment.constData(), std::size_t(comment.size()));
    const std::string text =
        entryBoxTextOf(std::string_view(headword.constData(), std::size_t(headword.size())),
                       std::string_view(translation.constData(), std::size_t(translation.size())),
                       hasComment ? &commentView : nullptr);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
