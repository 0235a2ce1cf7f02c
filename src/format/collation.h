#pragma once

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
