#include "esperantoforms.h"

#include "esperantospelling.h"

#include <algorithm>
#include <array>

namespace {

char16_t lower(char16_t c)
{
    return esperantoLower(c);
}

bool endsWith(std::u16string_view word, std::u16string_view ending)
{
    if (word.size() < ending.size())
        return false;
    const std::u16string_view tail = word.substr(word.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(),
                      [](char16_t a, char16_t b) { return lower(a) == b; });
}

class Candidates {
public:
    void add(std::u16string word)
    {
        if (!word.empty() && std::find(m_words.begin(), m_words.end(), word) == m_words.end())
            m_words.push_back(std::move(word));
    }
    std::vector<std::u16string> take() { return std::move(m_words); }

private:
    std::vector<std::u16string> m_words;
};

// The word without its plural and accusative endings: `hundojn` -> `hundo`, `kien` -> `kie`,
// `min` -> `mi`. The word itself when it has none.
std::u16string withoutCaseEndings(std::u16string_view word)
{
    // Endings follow a noun's -o, an adjective's -a, an adverb's -e (a direction), a
    // correlative's -iu, or a personal pronoun (`min`); `nun` and `jen` keep their n.
    static constexpr std::array<std::u16string_view, 10> pronouns = {
        u"mi", u"ci", u"vi", u"li", u"ŝi", u"ĝi", u"ni", u"ili", u"si", u"oni"};
    for (const std::u16string_view ending : {u"jn", u"j", u"n"}) {
        if (!endsWith(word, ending) || word.size() <= ending.size() + 1)
            continue;
        const std::u16string_view base = word.substr(0, word.size() - ending.size());
        std::u16string lowered(base);
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), lower);
        const bool inflects =
            endsWith(base, u"o") || endsWith(base, u"a") || endsWith(base, u"iu") ||
            (ending == u"n" && (endsWith(base, u"e") || std::find(pronouns.begin(), pronouns.end(),
                                                                  lowered) != pronouns.end()));
        if (inflects)
            return std::u16string(base);
    }
    return std::u16string(word);
}

} // namespace

std::vector<std::u16string> esperantoLemmaCandidates(std::u16string_view form)
{
    Candidates found;
    if (form.empty())
        return found.take();
    const std::u16string base = withoutCaseEndings(form);

    // Participles: one used as an adjective or adverb (-anta, -ante) leads to its verb
    // first; a -anto noun is a word of its own, before its verb.
    std::u16string participleVerb;
    bool participleNoun = false;
    if (base.size() > 4 && (endsWith(base, u"o") || endsWith(base, u"a") || endsWith(base, u"e"))) {
        const std::u16string_view stem = std::u16string_view(base).substr(0, base.size() - 1);
        for (const std::u16string_view suffix : {u"ant", u"int", u"ont", u"at", u"it", u"ot"}) {
            if (endsWith(stem, suffix) && stem.size() > suffix.size() + 1) {
                participleVerb = std::u16string(stem.substr(0, stem.size() - suffix.size())) + u"i";
                participleNoun = endsWith(base, u"o");
                break;
            }
        }
    }
    if (!participleVerb.empty() && !participleNoun)
        found.add(participleVerb);
    if (base != form)
        found.add(base);
    // A word used in the plural keeps its -j: `gepatrojn` -> `gepatroj`.
    if (endsWith(form, u"jn"))
        found.add(std::u16string(form.substr(0, form.size() - 1)));
    // Verbs: present, past, future, conditional and volitive to the infinitive.
    for (const std::u16string_view ending : {u"as", u"is", u"os", u"us", u"u"}) {
        if (endsWith(form, ending) && form.size() > ending.size() + 1) {
            found.add(std::u16string(form.substr(0, form.size() - ending.size())) + u"i");
            break;
        }
    }
    if (!participleVerb.empty())
        found.add(participleVerb);
    // The word itself, before its root's other endings: `bona` is `bona` before `bono`.
    found.add(std::u16string(form));

    // The same root with another word ending.
    const std::array<std::u16string_view, 4> endings = {u"o", u"a", u"e", u"i"};
    for (const std::u16string_view ending : endings) {
        if (endsWith(base, ending) && base.size() > 2) {
            const std::u16string_view root = std::u16string_view(base).substr(0, base.size() - 1);
            for (const std::u16string_view other : endings)
                found.add(std::u16string(root) + std::u16string(other));
            break;
        }
    }
    return found.take();
}
