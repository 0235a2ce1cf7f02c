#pragma once

#include "format/headwordlookup.h"

#include "dict/dictionary.h"
#include "dict/qtcollation.h"

#include <QString>

// The headword of entry `row` converted to collation keys, into `keys` (reusing its buffer).
template <typename Entries>
void entryHeadKeys(const Entries &dictionary, Side side, qsizetype row, QString &keys)
{
    qtToCollationKeys(dictionary.headword(side, row), keys);
}

// The row the type-ahead lookup selects for `text` (see lookupRowByKeys). `Entries` is a
// Dictionary or a reader with the same accessors.
template <typename Entries>
qsizetype lookupHeadwordRow(const Entries &dictionary, Side side, QStringView text)
{
    QString keys;
    qtToCollationKeys(text, keys);
    QString head;
    return lookupRowByKeys(dictionary.entryCount(side), utf16View(keys), [&](qsizetype row) {
        entryHeadKeys(dictionary, side, row, head);
        return utf16View(head);
    });
}
