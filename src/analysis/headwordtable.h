#pragma once

#include "format/side.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

// The headwords of one side as the word analysis reads them, in the table's own text: the
// UTF-8 lines of the mapped data files, or UTF-16 held in memory (the window's loaded
// dictionary, through its adapter). Comparisons read the headword where it lies, unit by
// unit, without making a string of it.
class HeadwordTable {
public:
    using Utf8Text = std::string_view (*)(const void *source, Side side, std::ptrdiff_t row);
    using Utf16Text = std::u16string_view (*)(const void *source, Side side, std::ptrdiff_t row);

    HeadwordTable(const void *source, Side side, std::ptrdiff_t count, Utf8Text text)
        : m_source(source), m_side(side), m_count(count), m_utf8(text)
    {
    }
    HeadwordTable(const void *source, Side side, std::ptrdiff_t count, Utf16Text text)
        : m_source(source), m_side(side), m_count(count), m_utf16(text)
    {
    }

    // The side of `entries`, anything with entryCount(Side) and headword(Side, row) giving a
    // std::string_view (UTF-8) or a std::u16string_view; it must outlive the table.
    template <typename Entries> static HeadwordTable of(const Entries &entries, Side side)
    {
        using Text = decltype(entries.headword(side, 0));
        const auto count = std::ptrdiff_t(entries.entryCount(side));
        if constexpr (std::is_convertible_v<Text, std::string_view>)
            return {&entries, side, count, [](const void *e, Side s, std::ptrdiff_t row) {
                        return std::string_view(static_cast<const Entries *>(e)->headword(s, row));
                    }};
        else
            return {&entries, side, count, [](const void *e, Side s, std::ptrdiff_t row) {
                        return std::u16string_view(
                            static_cast<const Entries *>(e)->headword(s, row));
                    }};
    }

    // What the table reads: the entries given, and their side.
    const void *source() const { return m_source; }
    Side side() const { return m_side; }
    std::ptrdiff_t count() const { return m_count; }

    // The headword of `row` in UTF-16, into `out` (reusing its buffer).
    void headword(std::ptrdiff_t row, std::u16string &out) const;
    // Its collation keys, with `folded` the diacritics set aside (see foldCollationKeys).
    void keysOf(std::ptrdiff_t row, std::u16string &keys, bool folded = false) const;
    // Whether its keys (folded or not) are `keys`.
    bool hasKeys(std::ptrdiff_t row, std::u16string_view keys, bool folded = false) const;
    // compareKeys(keys, its keys cut to the length of `keys`): the order of a type-ahead probe.
    int orderOfCutKeys(std::ptrdiff_t row, std::u16string_view keys) const;
    // Whether it is written exactly as `text`.
    bool isWrittenAs(std::ptrdiff_t row, std::u16string_view text) const;
    // Its first code unit, 0 for an empty headword.
    char16_t firstUnit(std::ptrdiff_t row) const;
    // The headword in UTF-8: a view into a UTF-8 table, else converted into `buffer`.
    std::string_view utf8Headword(std::ptrdiff_t row, std::string &buffer) const;

private:
    template <typename Visit> auto visit(std::ptrdiff_t row, const Visit &visitUnits) const;

    const void *m_source;
    Side m_side;
    std::ptrdiff_t m_count;
    Utf8Text m_utf8 = nullptr;
    Utf16Text m_utf16 = nullptr;
};

// Collation keys with the diacritics set aside: each letter's key becomes its base
// letter's (`ą` the key of `a`, `ż` that of `z`).
void foldCollationKeys(std::u16string &keys);
char16_t foldedCollationKey(char16_t key);

// UTF-16 to UTF-8, appended to `out`; a lone surrogate becomes `?`, as in QString::toUtf8.
void appendUtf8(std::u16string_view text, std::string &out);
std::string toUtf8(std::u16string_view text);
// UTF-8 to UTF-16; an ill-formed sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view text);
// The same into `out`, reusing its buffer.
void utf8ToUnits(std::string_view text, std::u16string &out);
