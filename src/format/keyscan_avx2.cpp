// Compiled with -mavx2 (see CMakeLists.txt) and called only where the processor has AVX2.
#include "keyscan.h"

#include <immintrin.h>

KeyOffset keyscan_detail::findInKeyBytesWide(std::string_view keys, std::string_view phrase,
                                             KeyOffset from)
{
    const auto size = KeyOffset(keys.size());
    const auto length = KeyOffset(phrase.size());
    const KeyOffset lastStart = size - length;
    const char *text = keys.data();
    const char *pattern = phrase.data();
    // As findInKeyBytes: candidates hold the phrase's first and last byte at their distance.
    const KeyOffset lastAt = length - 1;
    const __m256i firsts = _mm256_set1_epi8(pattern[0]);
    const __m256i lasts = _mm256_set1_epi8(pattern[lastAt]);
    const auto half = [&](const char *at) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at + lastAt));
        return std::uint32_t(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, firsts), _mm256_cmpeq_epi8(b, lasts))));
    };
    KeyOffset i = from;
    for (; lastStart - i >= 64; i += 64) {
        for (std::uint64_t mask = half(text + i) | std::uint64_t(half(text + i + 32)) << 32;
             mask != 0; mask &= mask - 1) {
            const KeyOffset at = i + std::countr_zero(mask);
            if (keyscan_detail::holdsPhrase(text, pattern, at, lastAt))
                return at;
        }
    }
    return keyscan_detail::findBytewise(text, pattern, length, i, lastStart);
}
