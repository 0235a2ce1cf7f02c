#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A headword an Esperanto word is built on, and what was taken off the word to reach it
// ("-ad-", "mal-, -ec-", "cent-" for the first root of a compound); `how` is empty for the
// word's own root with another ending (`similas` -> `simila`).
struct EsperantoDerivation {
    std::u16string headword;
    std::u16string how;
    friend bool operator==(const EsperantoDerivation &, const EsperantoDerivation &) = default;
};

// Whether a word (small letters) is a headword.
using IsEsperantoHeadword = std::function<bool(std::u16string_view)>;

// The headwords `word` is built on by word formation, after its endings are taken off:
// its root with another ending, then one affix off at a time (the official prefixes and
// suffixes, the participle suffixes, prepositions used as prefixes), and compounds of two
// roots of headwords; the longest headword first (`malfacileco` -> malfacila (-ec-), then
// facila (mal-, -ec-)). With `hatless` the word and the headwords `isHeadword` knows are
// written without hats (`cambro`), and the affixes are matched so too.
std::vector<EsperantoDerivation> esperantoDerivations(std::u16string_view word,
                                                      const IsEsperantoHeadword &isHeadword,
                                                      bool hatless = false);
