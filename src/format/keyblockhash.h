#pragma once

#include <cstdint>
#include <string_view>

// The 64-bit xxHash (XXH3) of a block of a keys file or of a stamp's index, and of a stamp's
// header. With AVX2 where the processor has it: the hash is the same either way, and a search
// spends a good part of its time on it.
std::uint64_t keyBlockHash(std::string_view bytes);
