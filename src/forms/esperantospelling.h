#pragma once

#include <string>
#include <string_view>

// Esperanto letters: small letters, and the spellings without the hatted letters.

char16_t esperantoLower(char16_t c);
std::u16string esperantoLowerCase(std::u16string_view word);

// The word in small letters without hats: ĉ ĝ ĥ ĵ ŝ ŭ as c g h j s u ("Ĉambro" -> "cambro").
std::u16string esperantoWithoutHats(std::u16string_view word);

// The word read in the h-system: ch gh hh jh sh as ĉ ĝ ĥ ĵ ŝ, and au eu as aŭ eŭ
// ("felicho" -> "feliĉo", "antau" -> "antaŭ"); the word itself when it has none of them.
std::u16string esperantoFromHSystem(std::u16string_view word);

// The word with its h-system pairs written as their letters without hats ("chambro" ->
// "cambro"), to be compared without hats.
std::u16string esperantoHSystemWithoutHats(std::u16string_view word);
