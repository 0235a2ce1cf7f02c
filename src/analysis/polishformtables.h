#pragma once

#include "forms/inflectiontable.h"

#include "format/outcome.h"
#include "format/side.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The index of the Polish inflection tables (pl-forms.bin, built from the morphology for the
// bundled dictionary's headwords and installed beside it). Its head, the tags and the
// headwords, is read when it is opened; a headword's forms only when they are asked for.
class PolishFormTables {
public:
    static constexpr std::string_view installedPath = "share/tremvik/morphology/pl-forms.bin";

    // The installed file above `programFolder` (see installedDataFile), or the build tree's
    // copy; a failure saying why when there is none or it is damaged.
    static Outcome<std::unique_ptr<PolishFormTables>> openInstalled(std::string_view programFolder);
    static Outcome<std::unique_ptr<PolishFormTables>> open(const std::string &path);
    ~PolishFormTables();

    // What the index holds of `headword` (UTF-8); nothing for a word it does not have (a
    // phrase, a word the morphology does not know) or a record it cannot read.
    std::optional<PolishWordForms> forms(std::string_view headword) const;

private:
    PolishFormTables() = default;
    std::optional<PolishFormIndex> m_index;
    // Kept open: a package installed meanwhile renames a new file into place, and the
    // records are read from the file the head was.
    std::FILE *m_file = nullptr;
};

// The inflection table of a side's headword (UTF-16, blanks at its ends set aside): Polish
// from the index (none without one), Esperanto by the language's endings.
InflectionTable inflectionTableOf(Side side, std::u16string_view headword,
                                  const PolishFormTables *polish);

// The message for a headword without a table, in the side's language (UTF-8).
std::string noInflectionTableMessage(Side side, std::string_view headword);
