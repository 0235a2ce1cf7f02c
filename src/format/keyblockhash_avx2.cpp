// Compiled with -mavx2 (see CMakeLists.txt) and called only where the processor has AVX2.
#include <cstddef>
#include <cstdint>

#define XXH_INLINE_ALL
#include <xxhash.h>

std::uint64_t keyBlockHashAvx2(const char *bytes, std::size_t size)
{
    return XXH3_64bits(bytes, size);
}
