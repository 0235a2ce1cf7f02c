#pragma once

#include <string>

// The Esperanto x-system: the pairs "cx", "Cx", "CX" ... and the letters they stand for.
extern const char16_t *const xSystemPairs[18];
extern const char16_t xSystemLetters[18];

// Replaces every x-system pair, left to right, by its letter: "cxu" becomes "ĉu".
std::u16string convertXSystem(std::u16string text);
