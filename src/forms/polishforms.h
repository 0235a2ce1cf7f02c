#pragma once

#include "morphautomaton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A lemma of a word form and how many grammatical readings lead the form to it: `inflected`
// ones (a case of a noun, a person of a verb), and those as a verbal noun or a participle,
// which dictionaries list under a word of their own (`pytania` is first `pytanie`).
struct PolishLemma {
    std::string lemma;
    int readings = 0;
    int derivedReadings = 0;
    // Readings as an abbreviation (`k` for `koło`), counted among the others too.
    int abbreviationReadings = 0;
};

// The lemma a sequence's middle part encodes for `form`: its first byte is 'A' plus the
// number of bytes to cut from the front of the form, its second 'A' plus the number to cut
// from the end, and the rest is appended ("psa" with "ACies" is "p" + "ies"); nothing for a
// code that is none.
std::optional<std::string> decodePolishLemma(std::string_view form, std::string_view code);

// The lemmas Polish morphology gives for a word form (UTF-8), in the automaton's order,
// each once: "psa" -> "pies"; "lat" -> "lato", "rok". The form itself is among them when
// it is a lemma too. Nothing for a form the automaton does not know.
std::vector<PolishLemma> polishLemmas(const MorphAutomaton &automaton, std::string_view form);

// The spellings the automaton knows that `form` (UTF-8, small letters) stands for when typed
// without Polish diacritics: each plain letter may also be its letters with diacritics (a ą,
// c ć, e ę, l ł, n ń, o ó, s ś, z ź ż); "ksiazka" -> "książka", "meza" -> "męża". The form
// itself is not among them; at most `limit`, in the automaton's order.
std::vector<std::string> polishSpellingsWithDiacritics(const MorphAutomaton &automaton,
                                                       std::string_view form,
                                                       std::size_t limit = 8);
