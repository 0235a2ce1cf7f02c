#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Rules of Polish usage for reaching a headword from a word of a text, on UTF-8 words in
// small letters (headwords keep their capitals).

// The headwords an ambiguous form is most often a reading of, most usual first (`tym` ->
// `ten`, `ci` -> `ty`, `ten`, `ciągu` -> `w ciągu`); nothing for a form without an entry.
std::vector<std::string_view> polishUsualReadings(std::string_view form);

// Whether the verb (an infinitive without `się`) is mostly used with `się`, so that its
// `się` headword comes first where both are headwords (`bać` -> `bać się`).
bool polishReflexiveIsUsual(std::string_view verb);

// The word without an enclitic it carries, and what was taken off: `-że` and `-ż` (`jakże`
// -> `jak`, `cóż` -> `co`), the person endings of `by` (`bym` -> `by`, `żebyś` -> `żeby`).
std::vector<std::pair<std::string, std::string>> polishWithoutEnclitics(std::string_view form);

// The adjectives an adverb is formed from, to be tried in turn: `głucho` -> `głuchy`,
// `głuchi`; `nadzwyczajnie` -> `nadzwyczajny`; `dobrze` -> `dobry`.
std::vector<std::string> polishAdjectivesOfAdverb(std::string_view adverb);

// Other spellings of a lemma that dictionaries list instead (`patrzyć` -> `patrzeć`).
std::vector<std::string> polishLemmaVariants(std::string_view lemma);
