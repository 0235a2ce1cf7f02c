#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// How several phrases combine.
enum class SearchMode { wholeText, allPhrases, anyPhrase, noPhrase };

// Offsets into key texts: Qt's qsizetype on every platform Qt runs on, so that key texts
// made by the Qt code are read here in place.
using KeyOffset = std::conditional_t<sizeof(std::size_t) == 8, long long, int>;

// Plain substring search over keys, without the per-call set-up of a general search, which
// matters when it runs once per entry and finds its phrase a few characters on. -1 when
// there is none. Inline: scans call it once per hit, and the inlined search is twice as
// fast.
inline KeyOffset findInKeys(std::u16string_view keys, std::u16string_view phrase,
                            KeyOffset from = 0)
{
    const auto size = KeyOffset(keys.size());
    const auto length = KeyOffset(phrase.size());
    if (from < 0 || from > size)
        return -1;
    if (length == 0)
        return from;
    const char16_t *text = keys.data();
    const char16_t *pattern = phrase.data();
    const char16_t first = pattern[0];
    const KeyOffset lastStart = size - length;
    constexpr KeyOffset Block = 16;
    KeyOffset i = from;
    while (i <= lastStart) {
        // Whole blocks without the phrase's first unit are skipped; compilers turn this
        // loop into a few vector compares per block.
        while (lastStart - i >= Block) {
            bool seen = false;
            for (KeyOffset k = 0; k < Block; ++k)
                seen |= text[i + k] == first;
            if (seen)
                break;
            i += Block;
        }
        const KeyOffset stop = std::min(lastStart, i + Block - 1);
        for (; i <= stop; ++i) {
            if (text[i] == first && std::equal(pattern + 1, pattern + length, text + i + 1))
                return i;
        }
    }
    return -1;
}

// The last occurrence that starts at or before `from`.
inline KeyOffset findInKeysBackward(std::u16string_view keys, std::u16string_view phrase,
                                    KeyOffset from)
{
    const std::size_t at = keys.rfind(phrase, std::size_t(from));
    return at == std::u16string_view::npos ? -1 : KeyOffset(at);
}

inline constexpr char16_t EntryKeySeparator = u'\0';

// The display texts of all entries of one side in collation keys, back to back in table
// order, each followed by U+0000 (which no phrase field can hold); entry i is
// keys[starts[i], starts[i + 1] - 1).
struct KeyTextsView {
    std::u16string_view keys;
    std::span<const KeyOffset> starts;

    KeyOffset start(KeyOffset i) const { return starts[std::size_t(i)]; }
    KeyOffset count() const { return KeyOffset(starts.size()) - 1; }
    // The entry that the key at `position` belongs to.
    KeyOffset entryAt(KeyOffset position) const
    {
        const auto after = std::upper_bound(starts.begin(), starts.end(), position);
        return KeyOffset(after - starts.begin()) - 1;
    }
};

// A search's phrases in keys, never empty; exactly one in the whole-text mode.
struct KeyPhrases {
    SearchMode mode = SearchMode::wholeText;
    std::vector<std::u16string> phrases;
};

// Shift wins over Ctrl, Ctrl over Alt; none of them: the whole text.
SearchMode searchModeFor(bool shift, bool ctrl, bool alt);

// The phrases of a phrase field's text, or nothing when it holds only characters up to
// U+0020 (blanks and control characters). Only U+0020 separates phrases; a run of blanks
// counts as one separator.
bool keyPhrasesFor(std::u16string_view fieldText, bool shift, bool ctrl, bool alt,
                   KeyPhrases &query);

// A phrase holding the separator could match across entries; such queries are tested entry
// by entry. A phrase field never holds one.
bool scansKeyTexts(std::span<const std::u16string_view> phrases);

// Calls `found` with every qualifying row from `firstRow` upwards, in order, until it
// returns false.
template <typename Found>
void forEachMatchInKeys(SearchMode mode, std::span<const std::u16string_view> phrases,
                        const KeyTextsView &texts, KeyOffset firstRow, Found &&found);

// The nearest qualifying row at or below `row`, or -1.
KeyOffset lastMatchInKeys(SearchMode mode, std::span<const std::u16string_view> phrases,
                          const KeyTextsView &texts, KeyOffset row);

// Walks a side's key buffer upwards from a row, keeping for each phrase the position of
// its next occurrence, so that every phrase is looked for once per hit instead of once
// per entry. The separator after each entry keeps a hit inside one entry.
class ForwardKeyScan {
public:
    ForwardKeyScan(SearchMode mode, std::span<const std::u16string_view> phrases,
                   const KeyTextsView &texts, KeyOffset firstRow)
        : m_texts(texts), m_mode(mode), m_phrases(phrases), m_row(std::max<KeyOffset>(firstRow, 0)),
          m_hits(phrases.size(), -1)
    {
    }

    // The next qualifying row, or -1.
    KeyOffset next();

private:
    // The row of phrase i's first occurrence at or after the current row (count if none).
    KeyOffset hitRow(std::size_t i);

    const KeyTextsView &m_texts;
    SearchMode m_mode;
    std::span<const std::u16string_view> m_phrases;
    KeyOffset m_row;
    std::vector<KeyOffset> m_hits;
};

template <typename Found>
void forEachMatchInKeys(SearchMode mode, std::span<const std::u16string_view> phrases,
                        const KeyTextsView &texts, KeyOffset firstRow, Found &&found)
{
    ForwardKeyScan scan(mode, phrases, texts, firstRow);
    for (KeyOffset row = scan.next(); row >= 0; row = scan.next()) {
        if (!found(row))
            return;
    }
}
