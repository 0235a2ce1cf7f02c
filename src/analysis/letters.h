#pragma once

#include <string>
#include <string_view>

// The letter classes and case mappings of Unicode that reading a typed word needs, on UTF-16
// as the window's fields hold it, and as Qt's QChar and QString give them (on text without
// lone surrogates, which no UTF-8 input has): a code unit's class and capital alone (a
// surrogate is no letter), a text's small letters by code point.

bool isLetterUnit(char16_t unit);
bool isCapitalUnit(char16_t unit); // a capital letter (Lu)
bool isSmallUnit(char16_t unit);   // a small letter (Ll)
// The unit's capital, or the unit itself where it has none of one unit.
char16_t capitalOfUnit(char16_t unit);
// The blanks a trimmed text loses at its ends: the ASCII controls 9-13, the space, U+0085
// and the separators of Unicode.
bool isBlankUnit(char16_t unit);

// `text` in small letters, code point by code point (İ becomes i and a combining dot);
// a lone surrogate stays.
std::u16string smallLetters(std::u16string_view text);
// `text` without blanks at its ends.
std::u16string_view trimmedText(std::u16string_view text);
// How many of the code units are letters.
std::size_t letterUnitCount(std::u16string_view text);
