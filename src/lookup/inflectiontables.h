#pragma once

#include "forms/inflectiontable.h"

#include "format/side.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>

// The index of the Polish inflection tables (pl-forms.bin, built from the morphology for the
// bundled dictionary's headwords and installed beside it). Its head, the tags and the
// headwords, is read when it is opened; a headword's forms only when they are asked for.
class PolishFormTables {
public:
    // share/tremvik/morphology/pl-forms.bin above the program's folder, or the build tree's
    // copy; nothing, with `error` saying why, when there is none or it is damaged.
    static std::unique_ptr<PolishFormTables> openInstalled(QString *error = nullptr);
    static std::unique_ptr<PolishFormTables> open(const QString &path, QString *error = nullptr);

    // What the index holds of `headword`; nothing for a word it does not have (a phrase,
    // a word the morphology does not know) or a record it cannot read.
    std::optional<PolishWordForms> forms(const QString &headword) const;

private:
    PolishFormTables() = default;
    std::optional<PolishFormIndex> m_index;
    // Kept open: a package installed meanwhile renames a new file into place, and the
    // records are read from the file the head was.
    mutable QFile m_file;
};

// The inflection table of a side's headword: Polish from the index (none without one),
// Esperanto by the language's endings.
InflectionTable inflectionTableOf(Side side, const QString &headword,
                                  const PolishFormTables *polish);

// The message for a headword without a table, in the side's language.
QString noInflectionTableMessage(Side side, const QString &headword);
