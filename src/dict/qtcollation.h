#pragma once

#include "format/collation.h"

#include <QString>
#include <QStringView>

// The collation keys of Qt strings: the same tables and rules as format/collation.h.

inline std::u16string_view utf16View(QStringView text)
{
    return {text.utf16(), std::size_t(text.size())};
}

// The other way: a QString of UTF-16 from the standard-C++ rules, every code unit kept.
inline QString qStringOf(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

// Replaces every code unit of `text` by its key, in place; the length does not change.
void qtToCollationKeys(QString &text);
// Writes the keys of `text` into `keys`, reusing its buffer.
void qtToCollationKeys(QStringView text, QString &keys);

inline int qtCompareKeys(QStringView a, QStringView b)
{
    return compareKeys(utf16View(a), utf16View(b));
}
