#pragma once

#include "headwordindex.h"

#include "format/side.h"

#include <string>
#include <string_view>
#include <vector>

class PolishMorphology;

// A headword a reader may mean by a word of a text, and how the word leads to it: empty for
// an inflected form, otherwise what was taken off (`-ad-`, `mal-, -ec-`, `-że`) or the
// spelling read in place of the typed one (`męża` for `meza`).
struct WordReading {
    std::ptrdiff_t row = -1;
    std::u16string how;
    friend bool operator==(const WordReading &, const WordReading &) = default;
};

// The headwords of the index's side that `text` (a word or a group of words, UTF-16) may
// mean, best first, each once. Polish: the lemmas the morphology gives, the readings usual
// for an ambiguous form first, a verb with `się` where that is its usual use, names reached
// from small letters, a lemma's other spelling, the adjective of an adverb, the word without
// `-że` or the person ending of `by`, the spellings with the diacritics it was typed without.
// Esperanto (the x-system converted first): the inflected form's lemmas, then the words it
// is formed from, then the h-system and spellings without hats. Both: the headwords of
// several words that the word is one of, and for a group of words the headword that its
// words' lemmas make. One or two letters only where they are a word of their own. Without
// `polish` the Polish side has only what needs no morphology.
std::vector<WordReading> analyseWord(const HeadwordIndex &index, std::u16string_view text,
                                     const PolishMorphology *polish);

// Whether `text` is a form usually read as another headword than the one it is itself
// (`drogi` as a form of droga), so that a headword's own row is not all a reader needs.
bool isUsuallyAnotherWord(Side side, std::u16string_view text);
