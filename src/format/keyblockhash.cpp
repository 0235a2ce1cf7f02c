#include "keyblockhash.h"

// Inlined, so that the small front end that checks these files loads no library for it.
#define XXH_INLINE_ALL
#include <xxhash.h>

#if defined(TREMVIK_AVX2)
// keyblockhash_avx2.cpp: the same functions compiled for AVX2.
std::uint64_t keyBlockHashAvx2(const char *bytes, std::size_t size);
#endif

std::uint64_t keyBlockHash(std::string_view bytes)
{
#if defined(TREMVIK_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return keyBlockHashAvx2(bytes.data(), bytes.size());
#endif
    return XXH3_64bits(bytes.data(), bytes.size());
}
