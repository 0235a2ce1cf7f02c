#pragma once

#include "dict/dictionary.h"
#include "dict/entrytext.h"
#include "dict/shownseparators.h"

#include <QString>

// The entry box: "Hasło" or "Vorto", and the entry's display text, its separators shown,
// with the blank of its first " (" turned into a line break.
QString entryBoxTitle(Side side);

template <typename Entries>
QString entryBoxText(const Entries &dictionary, Side side, qsizetype row)
{
    QString text = withSeparatorsShown(entryText(dictionary, side, row));
    const qsizetype open = text.indexOf(u" (");
    if (open >= 0)
        text[open] = u'\n';
    return text;
}
