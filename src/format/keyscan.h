#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

// How several phrases combine.
enum class SearchMode { wholeText, allPhrases, anyPhrase, noPhrase };

// Rows and positions in key texts: Qt's qsizetype on every platform Qt runs on.
using KeyOffset = std::conditional_t<sizeof(std::size_t) == 8, long long, int>;

// The lanes of four 16-bit units in `v` that may be zero have their top bit set; a zero
// lane is never missed (a lane above one may be set too).
inline std::uint64_t maybeZeroLanes(std::uint64_t v)
{
    return (v - 0x0001000100010001ull) & ~v & 0x8000800080008000ull;
}

// Every bit set when one of the 16 positions at `text` may start a candidate: `first` there
// and `last` at `lastAt` further on (every unit read lies before text + 16 + lastAt); else
// none. Four units are tested at once in a 64-bit word.
inline unsigned candidateMaskByWords(const char16_t *text, std::ptrdiff_t lastAt, char16_t first,
                                     char16_t last)
{
    const std::uint64_t firstLanes = 0x0001000100010001ull * first;
    const std::uint64_t lastLanes = 0x0001000100010001ull * last;
    std::uint64_t seen = 0;
    for (int k = 0; k < 16; k += 4) {
        std::uint64_t firsts, lasts;
        std::memcpy(&firsts, text + k, sizeof firsts);
        std::memcpy(&lasts, text + k + lastAt, sizeof lasts);
        seen |= maybeZeroLanes(firsts ^ firstLanes) & maybeZeroLanes(lasts ^ lastLanes);
    }
    return seen ? 0xFFFFu : 0u;
}

// The same with bit k set exactly where position k holds a candidate, eight units to a
// compare, where the processor has SSE2; elsewhere candidateMaskByWords.
inline unsigned candidateMask(const char16_t *text, std::ptrdiff_t lastAt, char16_t first,
                              char16_t last)
{
#if defined(__SSE2__) || defined(_M_X64)
    const auto load = [](const char16_t *at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    };
    const __m128i firsts = _mm_set1_epi16(short(first));
    const __m128i lasts = _mm_set1_epi16(short(last));
    const __m128i low = _mm_and_si128(_mm_cmpeq_epi16(load(text), firsts),
                                      _mm_cmpeq_epi16(load(text + lastAt), lasts));
    const __m128i high = _mm_and_si128(_mm_cmpeq_epi16(load(text + 8), firsts),
                                       _mm_cmpeq_epi16(load(text + lastAt + 8), lasts));
    // Lanes of all ones or zeros packed to bytes: one mask bit a lane.
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
#else
    return candidateMaskByWords(text, lastAt, first, last);
#endif
}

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
    // Candidates must hold the phrase's first and last units at their distance: far fewer
    // positions than those of the first unit alone, when that is a common letter.
    const char16_t first = pattern[0];
    const KeyOffset lastAt = length - 1;
    const char16_t last = pattern[lastAt];
    const auto matchesAt = [&](KeyOffset at) {
        return lastAt < 2 || std::equal(pattern + 1, pattern + lastAt, text + at + 1);
    };
    const KeyOffset lastStart = size - length;
    KeyOffset i = from;
    constexpr KeyOffset Block = 16;
    for (; lastStart - i >= Block; i += Block) {
        for (unsigned mask = candidateMask(text + i, std::ptrdiff_t(lastAt), first, last);
             mask != 0; mask &= mask - 1) {
            const KeyOffset at = i + std::countr_zero(mask);
            if (text[at] == first && text[at + lastAt] == last && matchesAt(at))
                return at;
        }
    }
    for (; i <= lastStart; ++i) {
        if (text[i] == first && text[i + lastAt] == last && matchesAt(i))
            return i;
    }
    return -1;
}

inline constexpr char16_t EntryKeySeparator = u'\0';

// Where an entry's search keys start in a side's keys: a side's keys are at most 4 GiB.
using KeyStart = std::uint32_t;
inline constexpr std::uint64_t MaxKeyBytes = 0xFFFFFFFFu;

// Keys read from a file that checks itself block by block: a scan believes the keys up to
// believedEnd() and asks for more as it reaches it, so each block is checked once, just
// before it is scanned, while it is in the cache.
class KeyBlockCheck {
public:
    // The keys [0, believedEnd()) matched their hashes.
    std::size_t believedEnd() const { return m_believedEnd; }
    // Checks the blocks after believedEnd(); false when one does not match its hash (then
    // damaged() is set and nothing further is believed) or there are none.
    virtual bool believeMore() = 0;
    bool damaged() const { return m_damaged; }

protected:
    KeyBlockCheck() = default;
    ~KeyBlockCheck() = default;
    std::size_t m_believedEnd = 0;
    bool m_damaged = false;
};

namespace keyscan_detail {
// Phrases are short: a loop here costs less than a call of memcmp per candidate.
inline bool sameBytes(const char *a, const char *b, std::ptrdiff_t count)
{
    for (std::ptrdiff_t k = 0; k < count; ++k) {
        if (a[k] != b[k])
            return false;
    }
    return true;
}
// Whether a candidate at `at`, whose first and last bytes match, holds the whole phrase.
inline bool holdsPhrase(const char *text, const char *pattern, KeyOffset at, KeyOffset lastAt)
{
    return lastAt < 2 || sameBytes(pattern + 1, text + at + 1, lastAt - 1);
}
// The rest of a vector search, byte by byte from `i`: where the phrase of `length` bytes
// starts at or before `lastStart`, -1 when nowhere.
inline KeyOffset findBytewise(const char *text, const char *pattern, KeyOffset length, KeyOffset i,
                              KeyOffset lastStart)
{
    for (; i <= lastStart; ++i) {
        if (text[i] == pattern[0] && sameBytes(pattern, text + i, length))
            return i;
    }
    return -1;
}
// Whether the processor has AVX2 and the program a search compiled for it.
extern const bool hasWideSearch;
// findInKeyBytes for a long way with AVX2, 64 positions at a time; called only when
// hasWideSearch.
KeyOffset findInKeyBytesWide(std::string_view keys, std::string_view phrase, KeyOffset from);
} // namespace keyscan_detail

// Plain substring search over search-key bytes (see appendSearchKeyBytes), 32 positions at
// a time (64 with AVX2 once the way is long). -1 when there is none. Inline: scans call it
// once per hit, mostly for a few bytes.
inline KeyOffset findInKeyBytes(std::string_view keys, std::string_view phrase, KeyOffset from = 0)
{
    const auto size = KeyOffset(keys.size());
    const auto length = KeyOffset(phrase.size());
    if (from < 0 || from > size)
        return -1;
    if (length == 0)
        return from;
    const KeyOffset lastStart = size - length;
#if defined(__SSE2__) || defined(_M_X64)
    const char *text = keys.data();
    const char *pattern = phrase.data();
    // Candidates hold the phrase's first and last byte at their distance.
    const KeyOffset lastAt = length - 1;
    const __m128i firsts = _mm_set1_epi8(pattern[0]);
    const __m128i lasts = _mm_set1_epi8(pattern[lastAt]);
    const auto half = [&](const char *at) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + lastAt));
        return unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, firsts), _mm_cmpeq_epi8(b, lasts))));
    };
    KeyOffset i = from;
    for (; lastStart - i >= 32; i += 32) {
        // Most hits lie a few bytes on; a long way goes to the wide search.
        if (i - from >= 128 && lastStart - i >= 256 && keyscan_detail::hasWideSearch)
            return keyscan_detail::findInKeyBytesWide(keys, phrase, i);
        for (std::uint32_t mask = half(text + i) | half(text + i + 16) << 16; mask != 0;
             mask &= mask - 1) {
            const KeyOffset at = i + std::countr_zero(mask);
            if (keyscan_detail::holdsPhrase(text, pattern, at, lastAt))
                return at;
        }
    }
    return keyscan_detail::findBytewise(text, pattern, length, i, lastStart);
#else
    const std::size_t at = keys.find(phrase, std::size_t(from));
    return at == std::string_view::npos ? -1 : KeyOffset(at);
#endif
}

// The display texts of all entries of one side in search-key bytes, back to back in table
// order, each followed by the byte 0 (the key of U+0000, which no phrase field can hold);
// entry i is keys[starts[i], starts[i + 1] - 1). Keys from a file carry their check.
struct KeyTextsView {
    std::string_view keys;
    std::span<const KeyStart> starts;
    KeyBlockCheck *check = nullptr;

    KeyOffset start(KeyOffset i) const { return KeyOffset(starts[std::size_t(i)]); }
    KeyOffset count() const { return KeyOffset(starts.size()) - 1; }
    // The first occurrence of `phrase` (bytes) at or after `from`, among the keys believed:
    // -1 when there is none, or when a block on the way is damaged (check->damaged()).
    KeyOffset find(std::string_view phrase, KeyOffset from) const
    {
        if (!check)
            return findInKeyBytes(keys, phrase, from);
        for (;;) {
            const std::size_t believed = check->believedEnd();
            const KeyOffset hit = findInKeyBytes(keys.substr(0, believed), phrase, from);
            if (hit >= 0 || believed >= keys.size())
                return hit;
            if (!check->believeMore())
                return -1;
            // A hit may straddle the end of what was believed.
            from = std::max(from, KeyOffset(believed) - KeyOffset(phrase.size()) + 1);
        }
    }
    // The entry that the key at `position` belongs to.
    KeyOffset entryAt(KeyOffset position) const { return entryAtFrom(position, 0); }
    // The same for a position at or after the start of row `from`: found by galloping on
    // from it, since scans move forward and the next hit is mostly near.
    KeyOffset entryAtFrom(KeyOffset position, KeyOffset from) const
    {
        const KeyOffset n = count();
        KeyOffset lo = from; // start(lo) <= position
        KeyOffset hi = from + 1;
        for (KeyOffset step = 1; hi < n && start(hi) <= position; step *= 2) {
            lo = hi;
            hi = lo + step;
        }
        hi = std::min(hi, n); // start(n) is the end of the keys, past every position
        const auto after =
            std::upper_bound(starts.begin() + lo + 1, starts.begin() + hi, KeyStart(position));
        return KeyOffset(after - starts.begin()) - 1;
    }
};

// Search-key bytes of all entries of a side, made in memory.
struct KeyTexts {
    std::string keys;
    std::vector<KeyStart> starts;

    KeyOffset count() const { return KeyOffset(starts.size()) - 1; }
    KeyTextsView view() const { return {keys, starts}; }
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
                   const KeyTextsView &texts, KeyOffset firstRow);

    // The next qualifying row, or -1.
    KeyOffset next();

private:
    // The row of phrase i's first occurrence at or after the current row (count if none).
    KeyOffset hitRow(std::size_t i);

    const KeyTextsView &m_texts;
    SearchMode m_mode;
    std::vector<std::string> m_phrases; // in search-key bytes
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
