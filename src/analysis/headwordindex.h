#pragma once

#include "headwordtable.h"

#include <cstdint>
#include <span>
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
    std::span<const std::int32_t> foldedRows(std::u16string_view word) const;
    // The first rows of the headwords of several words of which one is `word` (compared as
    // the lookup compares), in the table's order.
    std::span<const std::int32_t> phraseRows(std::u16string_view word) const;

private:
    // Open addressing over distinct key texts: a slot holds a text's hash and its number,
    // -1 for a free slot. Each text has a row (and a word of it) that shows it, checked on a
    // match, and the rows that have it, in the table's order.
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t text = -1;
    };
    struct Texts {
        std::vector<Slot> slots;
        std::vector<std::int32_t> shownBy; // per text: the row that shows it
        std::vector<std::uint16_t> word;   // per text: which word of that row (phrases)
        std::vector<std::uint32_t> start;  // per text: where its rows start in `rows`
        std::vector<std::int32_t> rows;

        void reserve(std::size_t count);
        template <typename Matches>
        std::int32_t find(std::uint32_t hash, const Matches &matches) const;
        std::int32_t add(std::uint32_t hash, std::int32_t row, std::uint16_t word);
        std::span<const std::int32_t> rowsOf(std::int32_t text) const;
    };
    // Sorts (text, row) pairs into each text's rows.
    static void gather(Texts &texts, std::vector<std::pair<std::int32_t, std::int32_t>> &pairs);

    HeadwordTable m_table;
    Texts m_rows, m_folded, m_phraseWords;
};
