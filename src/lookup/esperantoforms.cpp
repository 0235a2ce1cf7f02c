#include "esperantoforms.h"

#include <algorithm>
#include <array>

namespace {

char16_t lower(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char16_t(c + 32);
    switch (c) {
    case u'Ĉ':
        return u'ĉ';
    case u'Ĝ':
        return u'ĝ';
    case u'Ĥ':
        return u'ĥ';
    case u'Ĵ':
        return u'ĵ';
    case u'Ŝ':
        return u'ŝ';
    case u'Ŭ':
        return u'ŭ';
    default:
        return c;
    }
}

bool endsWith(std::u16string_view word, std::u16string_view ending)
{
    if (word.size() < ending.size())
        return false;
    const std::u16string_view tail = word.substr(word.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(),
                      [](char16_t a, char16_t b) { return lower(a) == b; });
}

bool isVowel(char16_t c)
{
    c = lower(c);
    return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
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
    for (const std::u16string_view ending : {u"jn", u"j", u"n"}) {
        if (endsWith(word, ending) && word.size() > ending.size() + 1 &&
            isVowel(word[word.size() - ending.size() - 1]))
            return std::u16string(word.substr(0, word.size() - ending.size()));
    }
    return std::u16string(word);
}

} // namespace

std::vector<std::u16string> esperantoLemmaCandidates(std::u16string_view form)
{
    Candidates found;
    if (form.empty())
        return found.take();
    found.add(std::u16string(form));
    const std::u16string base = withoutCaseEndings(form);
    found.add(base);

    // Verbs: present, past, future, conditional and volitive to the infinitive.
    for (const std::u16string_view ending : {u"as", u"is", u"os", u"us", u"u"}) {
        if (endsWith(form, ending) && form.size() > ending.size() + 1) {
            found.add(std::u16string(form.substr(0, form.size() - ending.size())) + u"i");
            break;
        }
    }

    // Participles: the -anto noun or -anta adjective itself, then its verb.
    if (base.size() > 4 && (endsWith(base, u"o") || endsWith(base, u"a") || endsWith(base, u"e"))) {
        const std::u16string_view stem = std::u16string_view(base).substr(0, base.size() - 1);
        for (const std::u16string_view suffix : {u"ant", u"int", u"ont", u"at", u"it", u"ot"}) {
            if (endsWith(stem, suffix) && stem.size() > suffix.size() + 1) {
                const std::u16string root(stem.substr(0, stem.size() - suffix.size()));
                found.add(std::u16string(stem) + u"o");
                found.add(std::u16string(stem) + u"a");
                found.add(root + u"i");
                break;
            }
        }
    }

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
