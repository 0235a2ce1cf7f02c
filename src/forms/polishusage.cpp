#include "polishusage.h"

#include <algorithm>
#include <array>

namespace {

bool endsWith(std::string_view word, std::string_view ending)
{
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

struct UsualReadings {
    std::string_view form;
    std::array<std::string_view, 2> headwords;
};

// Forms met often in running text that are forms of several headwords, and the reading
// they usually have there.
constexpr UsualReadings usualReadings[] = {
    {"będą", {"być"}},       {"ci", {"ty", "ten"}},   {"ciągu", {"w ciągu"}},
    {"dni", {"dzień"}},      {"dnia", {"dzień"}},     {"drogi", {"droga"}},
    {"dzieci", {"dziecko"}}, {"go", {"on"}},          {"ich", {"oni"}},
    {"im", {"oni"}},         {"jej", {"ona"}},        {"lat", {"rok"}},
    {"lata", {"rok"}},       {"ludzi", {"człowiek"}}, {"mam", {"mieć"}},
    {"mi", {"ja"}},          {"mu", {"on"}},          {"nas", {"my"}},
    {"niemcy", {"Niemiec"}}, {"nią", {"ona"}},        {"nich", {"oni"}},
    {"nim", {"on"}},         {"ogóle", {"w ogóle"}},  {"oczy", {"oko"}},
    {"pewno", {"na pewno"}}, {"razy", {"raz"}},       {"ręce", {"ręka"}},
    {"rzeczy", {"rzecz"}},   {"są", {"być"}},         {"tej", {"ten"}},
    {"temu", {"ten"}},       {"tych", {"ten"}},       {"tym", {"ten"}},
    {"was", {"wy"}},         {"wie", {"wiedzieć"}},   {"była", {"być"}},
    {"były", {"być"}},       {"było", {"być"}},
};

// Verbs mostly met with `się`.
constexpr std::string_view reflexiveVerbs[] = {
    "bać",         "bawić",       "cieszyć",    "dowiadywać", "dowiedzieć", "dziać",
    "dziwić",      "interesować", "kłócić",     "martwić",    "modlić",     "odbywać",
    "odbyć",       "okazać",      "okazywać",   "opiekować",  "pojawiać",   "pojawić",
    "podobać",     "pozbyć",      "przyglądać", "przyjrzeć",  "rozglądać",  "rozejrzeć",
    "różnić",      "spodziewać",  "spóźnić",    "starać",     "stawać",     "śmiać",
    "udać",        "uśmiechać",   "uśmiechnąć", "wydarzyć",   "wydawać",    "zajmować",
    "zastanawiać", "zastanowić",  "zbliżać",    "zbliżyć",    "zdarzać",    "zdarzyć",
    "zgadzać",     "zgodzić",     "zakochać",   "wahać",      "obawiać",    "wstydzić",
    "złościć",
};

// "-" and the ending: how a word was taken apart.
std::string withDash(std::string_view ending)
{
    std::string how(1, '-');
    for (const char c : ending)
        how.push_back(c);
    return how;
}

} // namespace

std::vector<std::string_view> polishUsualReadings(std::string_view form)
{
    std::vector<std::string_view> headwords;
    for (const UsualReadings &entry : usualReadings) {
        if (entry.form != form)
            continue;
        for (const std::string_view headword : entry.headwords) {
            if (!headword.empty())
                headwords.push_back(headword);
        }
    }
    return headwords;
}

bool polishReflexiveIsUsual(std::string_view verb)
{
    return std::find(std::begin(reflexiveVerbs), std::end(reflexiveVerbs), verb) !=
           std::end(reflexiveVerbs);
}

std::vector<std::pair<std::string, std::string>> polishWithoutEnclitics(std::string_view form)
{
    std::vector<std::pair<std::string, std::string>> bases;
    // The person endings of the conditional particle, on `by` and the conjunctions made
    // with it (`żeby`, `aby`, `gdyby`, `jakby`).
    for (const std::string_view person : {"śmy", "ście", "m", "ś"}) {
        if (endsWith(form, person)) {
            const std::string_view base = form.substr(0, form.size() - person.size());
            if (endsWith(base, "by"))
                bases.emplace_back(base, withDash(person));
        }
    }
    // The emphatic -że and -ż: `cóż`, `któż` lose the ó of `co` and `kto` to it.
    for (const std::string_view particle : {"że", "ż"}) {
        if (!endsWith(form, particle) || form.size() < particle.size() + 2)
            continue;
        std::string base(form.substr(0, form.size() - particle.size()));
        const std::string how = withDash(particle);
        if (endsWith(base, "ó")) {
            std::string plain = base.substr(0, base.size() - 2);
            plain.push_back('o');
            bases.emplace_back(std::move(plain), how);
        }
        bases.emplace_back(std::move(base), how);
        break;
    }
    return bases;
}

std::vector<std::string> polishAdjectivesOfAdverb(std::string_view adverb)
{
    // The adverb's ending and the adjective's, from the most particular.
    static constexpr std::pair<std::string_view, std::string_view> endings[] = {
        {"ście", "sty"}, {"rze", "ry"}, {"nie", "ny"}, {"cie", "ty"}, {"wie", "wy"},
        {"mie", "my"},   {"bie", "by"}, {"pie", "py"}, {"dze", "gi"}, {"le", "ły"},
        {"ko", "ki"},    {"go", "gi"},  {"o", "y"},    {"o", "i"},
    };
    std::vector<std::string> adjectives;
    for (const auto &[from, to] : endings) {
        if (endsWith(adverb, from) && adverb.size() > from.size() + 2)
            adjectives.push_back(std::string(adverb.substr(0, adverb.size() - from.size())) +
                                 std::string(to));
    }
    return adjectives;
}

std::vector<std::string> polishLemmaVariants(std::string_view lemma)
{
    // Verbs in -yć and -eć that dictionaries give one way and the morphology the other.
    std::vector<std::string> variants;
    for (const auto &[from, to] :
         {std::pair<std::string_view, std::string_view>{"yć", "eć"}, {"eć", "yć"}}) {
        if (endsWith(lemma, from))
            variants.push_back(std::string(lemma.substr(0, lemma.size() - from.size())) +
                               std::string(to));
    }
    return variants;
}
