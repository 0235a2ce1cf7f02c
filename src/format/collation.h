#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The collation tables: position i of diacriticLetters sorts with the base letter at
// position i of baseLetters.
extern const char16_t diacriticLetters[];
extern const char16_t baseLetters[];
inline constexpr int collationTableSize = 154;

// The 16-bit sort key of one UTF-16 code unit.
char16_t collationKey(char16_t c);

// The key of every code unit, indexed by the code unit (65,536 entries).
const char16_t *collationKeyTable();

// Writes the keys of `text` into `keys`, reusing its buffer; the length does not change.
void toCollationKeys(std::u16string_view text, std::u16string &keys);

// Key texts compare as plain sequences of unsigned 16-bit values.
int compareKeys(std::u16string_view a, std::u16string_view b);

// Search keys in bytes, the form the scans read: each 16-bit key becomes one to three bytes,
// one for the keys of ASCII characters and of the Polish and Esperanto letters (the letters
// take the places that the keys of ASCII letters, which are keys of no character, leave
// free), and the bytes of a key never occur inside another's, so that a phrase's bytes occur
// in a text's bytes exactly where its keys occur in the text's keys. Key 0, the separator
// of the scans, is the byte 0 and no other key has one.

// The bytes of key `key`, lowest first, with their number in the top byte.
std::uint32_t searchKeyBytesOfKey(char16_t key);

// The same for the key of every code unit, indexed by the code unit.
const std::uint32_t *searchKeyByteTable();

// Appends the bytes of `keys` (collation keys already).
void appendSearchKeyBytes(std::u16string_view keys, std::string &out);

// Writes the bytes of the keys of `text` at `out`, which has room for 3 * text.size() + 1
// bytes (one is written past the end); gives the end of the keys.
inline char *putSearchKeys(std::u16string_view text, char *out, const std::uint32_t *table)
{
    for (char16_t c : text) {
        const std::uint32_t bytes = table[c];
        std::memcpy(out, &bytes, 4);
        out += bytes >> 24;
    }
    return out;
}

// Appends the bytes of the keys of UTF-8 `text`; false for bytes that are not well-formed
// UTF-8 (then `out` holds part of them).
bool appendSearchKeysOfUtf8(std::string_view text, std::string &out);
