#pragma once

#include <string>
#include <string_view>
#include <vector>

// The dictionary forms an Esperanto word may be an inflection of, most likely first, by
// the language's regular endings: the word itself, then without its accusative and plural
// (`hundojn` -> `hundo`, `min` -> `mi`, `kien` -> `kie`), a verb's infinitive (`iris` ->
// `iri`), a participle's noun or adjective and its verb (`lernantojn` -> `lernanto`,
// `lerni`), and the other word endings of the same root (`bele` -> `bela`, `belo`).
// Candidates need not be words: the caller keeps those that are headwords.
std::vector<std::u16string> esperantoLemmaCandidates(std::u16string_view form);
