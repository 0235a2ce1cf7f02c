#pragma once

#include "headwordtable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The headwords of one side by their collation keys, for the analysis of a typed word,
// which asks about many candidate words: exactly as the lookup compares them (letter case
// aside), with the diacritics set aside as well (`ksiazka` finds `książka`, `cambro`
// `ĉambro`), and by each word of a headword of several words (`ogóle` finds `w ogóle`).
// It holds hashes of keys and rows only; every match is checked against the headword in
// its table, which must outlive the index.
class HeadwordIndex {
public:
    HeadwordIndex();
    explicit HeadwordIndex(const HeadwordTable &table);

    const HeadwordTable &table() const { return m_table; }

    // The first row whose headword is `word` (UTF-16, or UTF-8) as the lookup compares them,
    // -1 when none is.
    std::ptrdiff_t row(std::u16string_view word) const;
    std::ptrdiff_t row(std::string_view utf8Word) const;
    // The first rows of the headwords that are `word` with the diacritics set aside, in
    // the table's order.
    std::vector<std::ptrdiff_t> foldedRows(std::u16string_view word) const;
    bool hasFoldedRow(std::u16string_view word) const;
    // The first rows of the headwords of several words of which one is `word` (compared as
    // the lookup compares), in the table's order.
    std::vector<std::ptrdiff_t> phraseRows(std::u16string_view word) const;

private:
    // Open addressing: a slot is a key text's hash and a row, -1 for a free slot; the rows
    // of one hash lie in the order they were added.
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t row = -1;
    };
    struct Slots {
        std::vector<Slot> slots;
        void reserve(std::size_t count);
        void add(std::uint32_t hash, std::ptrdiff_t row);
        template <typename Matches> std::ptrdiff_t first(std::uint32_t hash, const Matches &matches) const;
        template <typename Matches>
        void all(std::uint32_t hash, const Matches &matches, std::vector<std::ptrdiff_t> &rows) const;
    };
    bool phraseHas(std::ptrdiff_t row, std::u16string_view keys) const;

    HeadwordTable m_table;
    Slots m_rows, m_folded, m_phraseWords;
};
