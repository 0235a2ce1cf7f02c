#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

// The data files, stamps and keys files store their numbers little-endian, whatever the
// machine's own order.

// The little-endian integer of type T at `bytes`: one load on a little-endian machine.
template <typename T> T fromLittleEndian(const char *bytes)
{
    static_assert(std::is_integral_v<T>);
    std::make_unsigned_t<T> bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, bytes, sizeof bits);
    } else {
        for (std::size_t i = sizeof(T); i-- > 0;)
            bits = decltype(bits)((bits << 8) | static_cast<unsigned char>(bytes[i]));
    }
    return static_cast<T>(bits);
}

// Writes `value` into the sizeof(T) bytes at `out`, little-endian.
template <typename T> void storeLittleEndian(T value, char *out)
{
    static_assert(std::is_integral_v<T>);
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out[i] = char(bits & 0xff);
        bits = decltype(bits)(bits >> 8);
    }
}

// Appends `value` to `out`, little-endian.
template <typename T> void appendLittleEndian(std::string &out, T value)
{
    static_assert(std::is_integral_v<T>);
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out += char(bits & 0xff);
        bits = decltype(bits)(bits >> 8);
    }
}
