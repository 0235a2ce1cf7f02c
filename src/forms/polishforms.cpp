#include "polishforms.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char separator = '+';

// The automaton gives `on` for every third-person pronoun; its tag tells which one the
// reading is (`jej`: ppron3:sg:gen:f is `ona`).
std::string_view pronounLemma(std::string_view tag)
{
    const bool plural = tag.find(":pl:") != std::string_view::npos;
    const bool personal =
        tag.find("m1") != std::string_view::npos || tag.find("p1") != std::string_view::npos;
    if (plural)
        return personal ? "oni" : "one";
    if (tag.find(":f:") != std::string_view::npos)
        return "ona";
    if (tag.find(":n1") != std::string_view::npos && tag.find(":m1") == std::string_view::npos)
        return "ono";
    return "on";
}

bool isDerivedReading(std::string_view tag)
{
    for (const std::string_view kind : {"ger:", "pact:", "ppas:", "pant:", "pcon:"}) {
        if (tag.substr(0, kind.size()) == kind)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> decodePolishLemma(std::string_view form, std::string_view code)
{
    if (code.size() < 2 || code[0] < 'A' || code[1] < 'A')
        return std::nullopt;
    const std::size_t front = std::size_t(code[0] - 'A');
    const std::size_t back = std::size_t(code[1] - 'A');
    if (front + back > form.size())
        return std::nullopt;
    std::string lemma(form.substr(front, form.size() - front - back));
    lemma.append(code.substr(2));
    return lemma;
}

std::vector<PolishLemma> polishLemmas(const MorphAutomaton &automaton, std::string_view form)
{
    std::vector<PolishLemma> lemmas;
    if (form.empty() || form.find(separator) != std::string_view::npos)
        return lemmas;
    bool abbreviation = false;
    const auto count = [&](std::string_view lemma, bool derived) {
        auto known = std::find_if(lemmas.begin(), lemmas.end(),
                                  [&](const PolishLemma &l) { return l.lemma == lemma; });
        if (known == lemmas.end())
            known = lemmas.insert(lemmas.end(), {std::string(lemma), 0, 0});
        ++(derived ? known->derivedReadings : known->readings);
        if (abbreviation)
            ++known->abbreviationReadings;
    };
    std::string key(form);
    key.push_back(separator);
    // Each sequence is: form, separator, encoded lemma, separator, its readings' tags
    // joined by the separator.
    automaton.forEachCompletion(key, [&](std::string_view tail) {
        const std::size_t end = tail.find(separator);
        const std::optional<std::string> lemma = decodePolishLemma(form, tail.substr(0, end));
        if (!lemma || lemma->empty())
            return;
        if (end == std::string_view::npos) {
            abbreviation = false;
            count(*lemma, false);
            return;
        }
        for (std::size_t at = end; at != std::string_view::npos && at < tail.size();) {
            const std::size_t next = tail.find(separator, at + 1);
            const std::string_view tag = tail.substr(
                at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
            const bool pronoun = *lemma == "on" && tag.substr(0, 7) == "ppron3:";
            abbreviation = tag.substr(0, 4) == "brev";
            count(pronoun ? pronounLemma(tag) : std::string_view(*lemma), isDerivedReading(tag));
            at = next;
        }
    });
    return lemmas;
}

namespace {

// The letters with diacritics a plain small letter may stand for, in UTF-8.
std::string_view diacriticVariants(char plain)
{
    switch (plain) {
    case 'a':
        return "\xc4\x85"; // ą
    case 'c':
        return "\xc4\x87"; // ć
    case 'e':
        return "\xc4\x99"; // ę
    case 'l':
        return "\xc5\x82"; // ł
    case 'n':
        return "\xc5\x84"; // ń
    case 'o':
        return "\xc3\xb3"; // ó
    case 's':
        return "\xc5\x9b"; // ś
    case 'z':
        return "\xc5\xba\xc5\xbc"; // ź ż
    default:
        return {};
    }
}

struct SpellingSearch {
    const MorphAutomaton &automaton;
    std::string_view form;
    std::size_t limit;
    std::vector<std::string> found;
    std::string spelled;

    void from(std::uint32_t node, std::size_t at, bool changed)
    {
        if (found.size() >= limit)
            return;
        if (at == form.size()) {
            if (changed && automaton.follow(node, std::string_view(&separator, 1)))
                found.push_back(spelled);
            return;
        }
        const char plain = form[at];
        const auto step = [&](std::string_view letter, bool differs) {
            if (const std::optional<std::uint32_t> next = automaton.follow(node, letter)) {
                for (const char c : letter)
                    spelled.push_back(c);
                from(*next, at + 1, changed || differs);
                for (std::size_t i = 0; i < letter.size(); ++i)
                    spelled.pop_back();
            }
        };
        step(std::string_view(&form[at], 1), false);
        const std::string_view variants = diacriticVariants(plain);
        for (std::size_t i = 0; i + 1 < variants.size(); i += 2)
            step(variants.substr(i, 2), true);
    }
};

} // namespace

std::vector<std::string> polishSpellingsWithDiacritics(const MorphAutomaton &automaton,
                                                       std::string_view form, std::size_t limit)
{
    if (form.empty() || form.find(separator) != std::string_view::npos)
        return {};
    SpellingSearch search{automaton, form, limit, {}, {}};
    if (const std::optional<std::uint32_t> root = automaton.follow(std::string_view()))
        search.from(*root, 0, false);
    return std::move(search.found);
}
