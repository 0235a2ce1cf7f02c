#pragma once

#include <string>
#include <string_view>
#include <vector>

// The dictionary forms an Esperanto word may be an inflection of, most likely first, by
// the language's regular endings: the word without its accusative and plural (`hundojn` ->
// `hundo`, `min` -> `mi`, `kien` -> `kie`), a verb's infinitive (`iris` -> `iri`), a
// participle's noun or verb (`lernantojn` -> `lernanto`, `skribitan` -> `skribi`), the word
// itself (a form the dictionary lists of its own, `dankon`, comes after the word it is a
// form of), and the other word endings of the same root (`bele` -> `bela`, `belo`).
// Candidates need not be words: the caller keeps those that are headwords.
std::vector<std::u16string> esperantoLemmaCandidates(std::u16string_view form);
