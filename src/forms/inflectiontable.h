#pragma once

#include "polishformindex.h"

#include <string>
#include <string_view>
#include <vector>

// The inflection table of a headword as a grammar shows it (UTF-8 texts throughout): one
// reading for each part of speech the headword has, each in sections of rows by columns.

struct InflectionCell {
    // What the cell holds, in the terms of `tremvik-cli forms-of`: "subst:sg:nom",
    // "verb:praet:sg:f:ter"; the same in every table of its kind.
    std::string tag;
    std::vector<std::string> forms; // none where the word has no such form
};

struct InflectionSection {
    std::string title;                              // "Czas przeszły"; may be empty
    std::vector<std::string> columns;               // a list has one column, named ""
    std::vector<std::string> rows;                  // the row headings
    std::vector<std::vector<InflectionCell>> cells; // [row][column]

    // The cell's row and column headings joined: "M. lp.", "1 os. lp. m.".
    std::string label(std::size_t row, std::size_t column) const;
};

struct InflectionReading {
    std::string title; // "rzeczownik, rodzaj żeński"
    std::vector<InflectionSection> sections;
};

struct InflectionTable {
    std::vector<InflectionReading> readings; // none: the word has no table
};

// The table of a Polish headword from what the index holds of it, with its labels in Polish.
InflectionTable polishInflectionTable(const PolishWordForms &word);

// The table of an Esperanto headword by the language's regular endings (-o, -a, -e, -i),
// with its labels in Esperanto; none for a word of another ending or of several words.
InflectionTable esperantoInflectionTable(std::string_view headword);

// Every cell with forms, one line a form: label, tab, form (the form of an aspect partner
// or of another lemma is that word). What a judge or a copy of the table reads.
std::vector<std::pair<std::string, std::string>> labelledForms(const InflectionTable &table);
// The same by tags: what `tremvik-cli forms-of` prints.
std::vector<std::pair<std::string, std::string>> taggedForms(const InflectionTable &table);
