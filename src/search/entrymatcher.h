#pragma once

#include <algorithm>

#include "phrasequery.h"

#include "dict/dictionary.h"

#include <string_view>

// Plain substring search over keys, without the per-call set-up of QStringView::indexOf,
// which matters when it runs once per entry and finds its phrase a few characters on.
// -1 when there is none.
// Inline: scans call it once per hit, and the inlined search is twice as fast.
inline qsizetype findKeys(QStringView keys, QStringView phrase, qsizetype from = 0)
{
    const qsizetype size = keys.size();
    const qsizetype length = phrase.size();
    if (from < 0 || from > size)
        return -1;
    if (length == 0)
        return from;
    const char16_t *text = keys.utf16();
    const char16_t *pattern = phrase.utf16();
    const char16_t first = pattern[0];
    const qsizetype lastStart = size - length;
    constexpr qsizetype Block = 16;
    qsizetype i = from;
    while (i <= lastStart) {
        // Whole blocks without the phrase's first unit are skipped; compilers turn this
        // loop into a few vector compares per block.
        while (lastStart - i >= Block) {
            bool seen = false;
            for (qsizetype k = 0; k < Block; ++k)
                seen |= text[i + k] == first;
            if (seen)
                break;
            i += Block;
        }
        const qsizetype stop = std::min(lastStart, i + Block - 1);
        for (; i <= stop; ++i) {
            if (text[i] == first && std::equal(pattern + 1, pattern + length, text + i + 1))
                return i;
        }
    }
    return -1;
}

// The last occurrence that starts at or before `from`.
inline qsizetype findKeysBackward(QStringView keys, QStringView phrase, qsizetype from)
{
    const std::u16string_view haystack(keys.utf16(), std::size_t(keys.size()));
    const std::size_t at = haystack.rfind(
        std::u16string_view(phrase.utf16(), std::size_t(phrase.size())), std::size_t(from));
    return at == std::u16string_view::npos ? -1 : qsizetype(at);
}

// True when the keys of an entry's display text qualify under the query's mode.
bool keysMatch(const PhraseQuery &query, QStringView entryKeys);

// True when entry `row` of the side qualifies under the query's mode.
bool entryMatches(const PhraseQuery &query, const Dictionary &dictionary, Side side, qsizetype row);
