#include "polishforms.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char separator = '+';

// The lemma a sequence's middle part encodes for `form`: its first byte is 'A' plus the
// number of bytes to cut from the front of the form, its second 'A' plus the number to
// cut from the end, and the rest is appended ("psa" with "ACies" is "p" + "ies").
std::optional<std::string> decodeLemma(std::string_view form, std::string_view code)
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

} // namespace

std::vector<PolishLemma> polishLemmas(const MorphAutomaton &automaton, std::string_view form)
{
    std::vector<PolishLemma> lemmas;
    if (form.empty() || form.find(separator) != std::string_view::npos)
        return lemmas;
    std::string key(form);
    key.push_back(separator);
    // Each sequence is: form, separator, encoded lemma, separator, its readings' tags
    // joined by the separator.
    automaton.forEachCompletion(key, [&](std::string_view tail) {
        const std::size_t end = tail.find(separator);
        std::optional<std::string> lemma = decodeLemma(form, tail.substr(0, end));
        if (!lemma || lemma->empty())
            return;
        const int readings =
            end == std::string_view::npos
                ? 1
                : int(std::count(tail.begin() + std::ptrdiff_t(end), tail.end(), separator));
        const auto known = std::find_if(lemmas.begin(), lemmas.end(),
                                        [&](const PolishLemma &l) { return l.lemma == *lemma; });
        if (known != lemmas.end())
            known->readings += readings;
        else
            lemmas.push_back({std::move(*lemma), readings});
    });
    return lemmas;
}
