#include "esperantoderivation.h"

#include "esperantospelling.h"

#include <algorithm>
#include <array>

namespace {

// The word class a root is used in first: it decides which ending is tried first.
// `numeral`: a number word without an ending (`du` of `duono`).
enum class Kind { noun, adjective, adverb, verb, numeral };

std::vector<std::u16string_view> endingsOf(Kind kind)
{
    switch (kind) {
    case Kind::noun:
        return {u"o", u"a", u"i", u"e"};
    case Kind::adjective:
        return {u"a", u"o", u"i", u"e"};
    case Kind::adverb:
        return {u"e", u"a", u"o", u"i"};
    case Kind::numeral:
        return {};
    case Kind::verb:
    default:
        return {u"i", u"o", u"a", u"e"};
    }
}

struct Affix {
    std::u16string_view text;
    Kind base; // the class of the word the affix is added to
};

// Prefixes, the official ones and prepositions and `ne` used as prefixes; longer first
// where one begins another (`eks` before `ek`).
constexpr Affix prefixes[] = {
    {u"mal", Kind::adjective}, {u"re", Kind::verb},      {u"eks", Kind::noun},
    {u"ek", Kind::verb},       {u"dis", Kind::verb},     {u"ge", Kind::noun},
    {u"bo", Kind::noun},       {u"pra", Kind::noun},     {u"fi", Kind::noun},
    {u"mis", Kind::verb},      {u"antaŭ", Kind::verb},   {u"ĉirkaŭ", Kind::verb},
    {u"kontraŭ", Kind::verb},  {u"ekster", Kind::verb},  {u"inter", Kind::verb},
    {u"preter", Kind::verb},   {u"super", Kind::verb},   {u"trans", Kind::verb},
    {u"post", Kind::verb},     {u"pri", Kind::verb},     {u"pro", Kind::verb},
    {u"sub", Kind::verb},      {u"sur", Kind::verb},     {u"tra", Kind::verb},
    {u"kun", Kind::verb},      {u"sen", Kind::noun},     {u"for", Kind::verb},
    {u"al", Kind::verb},       {u"de", Kind::verb},      {u"el", Kind::verb},
    {u"en", Kind::verb},       {u"ne", Kind::adjective},
};

// Suffixes, participle suffixes among them.
constexpr Affix suffixes[] = {
    {u"ad", Kind::verb},     {u"aĵ", Kind::verb},      {u"an", Kind::noun},
    {u"ar", Kind::noun},     {u"ec", Kind::adjective}, {u"eg", Kind::noun},
    {u"et", Kind::noun},     {u"ej", Kind::verb},      {u"ig", Kind::verb},
    {u"iĝ", Kind::verb},     {u"ist", Kind::noun},     {u"ul", Kind::adjective},
    {u"uj", Kind::noun},     {u"ing", Kind::noun},     {u"ind", Kind::verb},
    {u"ebl", Kind::verb},    {u"em", Kind::verb},      {u"er", Kind::noun},
    {u"estr", Kind::noun},   {u"id", Kind::noun},      {u"il", Kind::verb},
    {u"in", Kind::noun},     {u"end", Kind::verb},     {u"op", Kind::numeral},
    {u"obl", Kind::numeral}, {u"on", Kind::numeral},   {u"um", Kind::noun},
    {u"aĉ", Kind::noun},     {u"ĉj", Kind::noun},      {u"nj", Kind::noun},
    {u"ant", Kind::verb},    {u"int", Kind::verb},     {u"ont", Kind::verb},
    {u"at", Kind::verb},     {u"it", Kind::verb},      {u"ot", Kind::verb},
};

// More affixes than this are not taken off one word.
constexpr int maxAffixes = 3;
// Roots are at least this long once a prefix is taken off (`eksonis` is not `oni`).
constexpr std::size_t minRootAfterPrefix = 3;
constexpr std::size_t minRoot = 2;
// The first root of a compound: `ŝipano` is no `pano` of `ŝi`.
constexpr std::size_t minCompoundRoot = 3;

bool startsWith(std::u16string_view word, std::u16string_view start)
{
    return word.size() >= start.size() && word.substr(0, start.size()) == start;
}

bool endsWith(std::u16string_view word, std::u16string_view ending)
{
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

struct Found {
    std::u16string headword;
    std::vector<std::u16string> before; // prefixes, in the word's order
    std::vector<std::u16string> after;  // suffixes, in the word's order
    std::size_t order = 0;
};

class Search {
public:
    Search(const IsEsperantoHeadword &isHeadword, bool hatless)
        : m_isHeadword(isHeadword), m_hatless(hatless)
    {
    }

    // `compounds`: whether a stem that is no root of a headword may be two.
    void from(std::u16string_view stem, Kind kind, int depth, bool compounds)
    {
        // The first ending of the root's class that makes a headword, and no other: a
        // root's other words are no better reading of this one.
        bool direct = false;
        for (const std::u16string_view ending : endingsOf(kind)) {
            if ((direct = tryWord(std::u16string(stem) + std::u16string(ending))))
                break;
        }
        // A root that is a headword without an ending: `pleje` -> `plej`, `duono` -> `du`.
        if (!direct && depth == 0 && stem.size() >= 3 && tryWord(std::u16string(stem)))
            return; // a word without an ending of its own takes no affixes either
        if (!direct && !m_after.empty() && stem.size() >= minRoot)
            direct = tryWord(std::u16string(stem));
        if (depth >= maxAffixes)
            return;
        // Suffixes first: a suffix is added to a word that may have its prefix already
        // (`ellernado` is the doing of `ellerni`).
        for (const Affix &suffix : suffixes) {
            const std::u16string text = spelled(suffix.text);
            if (endsWith(stem, text) && stem.size() >= text.size() + minRoot) {
                m_after.insert(m_after.begin(), u"-" + text + u"-");
                from(stem.substr(0, stem.size() - text.size()), suffix.base, depth + 1, compounds);
                m_after.erase(m_after.begin());
            }
        }
        for (const Affix &prefix : prefixes) {
            const std::u16string text = spelled(prefix.text);
            if (startsWith(stem, text) && stem.size() >= text.size() + minRootAfterPrefix) {
                m_before.push_back(text + u"-");
                from(stem.substr(text.size()), kind, depth + 1, compounds);
                m_before.pop_back();
            }
        }
        if (!direct && compounds && kind != Kind::numeral)
            compound(stem, kind);
    }

    std::vector<Found> take() { return std::move(m_found); }

private:
    std::u16string spelled(std::u16string_view affix) const
    {
        return m_hatless ? esperantoWithoutHats(affix) : std::u16string(affix);
    }

    bool tryWord(const std::u16string &word)
    {
        if (!m_isHeadword(word))
            return false;
        const auto known = std::find_if(m_found.begin(), m_found.end(),
                                        [&](const Found &f) { return f.headword == word; });
        const std::size_t affixes = m_before.size() + m_after.size();
        if (known == m_found.end())
            m_found.push_back({word, m_before, m_after, m_found.size()});
        else if (known->before.size() + known->after.size() > affixes) {
            known->before = m_before;
            known->after = m_after;
        }
        return true;
    }

    bool isRoot(std::u16string_view root)
    {
        if (root.size() < minCompoundRoot)
            return false;
        if (m_isHeadword(root))
            return true; // `cent`, `dek`
        for (const std::u16string_view ending : endingsOf(Kind::noun)) {
            if (m_isHeadword(std::u16string(root) + std::u16string(ending)))
                return true;
        }
        return false;
    }

    // Two roots of headwords: `vaporŝipo` is a ŝipo, `centjaro` a jaro; the longest second
    // root first, a linking vowel after the first (`ĉielarko`, `sunoleviĝo`) allowed.
    void compound(std::u16string_view stem, Kind kind)
    {
        for (std::size_t split = minCompoundRoot; split + 3 <= stem.size(); ++split) {
            const std::u16string_view first = stem.substr(0, split);
            const std::u16string_view second = stem.substr(split);
            const bool linked =
                split > minCompoundRoot && (endsWith(first, u"o") || endsWith(first, u"a"));
            if (!isRoot(first) && !(linked && isRoot(first.substr(0, split - 1))))
                continue;
            for (const std::u16string_view ending : endingsOf(kind)) {
                const std::u16string word = std::u16string(second) + std::u16string(ending);
                if (m_isHeadword(word)) {
                    m_before.push_back(std::u16string(first) + u"-");
                    tryWord(word);
                    m_before.pop_back();
                    return;
                }
            }
        }
    }

    const IsEsperantoHeadword &m_isHeadword;
    bool m_hatless;
    std::vector<std::u16string> m_before;
    std::vector<std::u16string> m_after;
    std::vector<Found> m_found;
};

struct Stem {
    std::u16string_view stem;
    Kind kind;
};

// The word without its grammatical ending: a noun's, adjective's or adverb's vowel with
// -j and -n, a verb's -i, -as, -is, -os, -us, -u.
bool splitEnding(std::u16string_view word, Stem &split)
{
    std::u16string_view base = word;
    if (endsWith(base, u"n"))
        base.remove_suffix(1);
    if (endsWith(base, u"j"))
        base.remove_suffix(1);
    struct Ending {
        std::u16string_view text;
        Kind kind;
        bool inflects; // takes -j and -n
    };
    static constexpr Ending endings[] = {
        {u"o", Kind::noun, true},   {u"a", Kind::adjective, true}, {u"e", Kind::adverb, true},
        {u"as", Kind::verb, false}, {u"is", Kind::verb, false},    {u"os", Kind::verb, false},
        {u"us", Kind::verb, false}, {u"i", Kind::verb, false},     {u"u", Kind::verb, false},
    };
    for (const Ending &ending : endings) {
        const std::u16string_view from = ending.inflects ? base : word;
        if (endsWith(from, ending.text) && from.size() >= ending.text.size() + minRoot) {
            split = {from.substr(0, from.size() - ending.text.size()), ending.kind};
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<EsperantoDerivation>
esperantoDerivations(std::u16string_view word, const IsEsperantoHeadword &isHeadword, bool hatless)
{
    const std::u16string lowered = hatless ? esperantoWithoutHats(word) : esperantoLowerCase(word);
    Stem split{};
    if (!splitEnding(lowered, split))
        return {};
    // Compounds only where affixes reach nothing.
    Search search(isHeadword, hatless);
    search.from(split.stem, split.kind, 0, false);
    std::vector<Found> found = search.take();
    if (found.empty()) {
        search.from(split.stem, split.kind, 0, true);
        found = search.take();
    }
    // The root with another ending first, then the longest headword, then the fewest
    // affixes, then the order found.
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        const std::size_t affixesA = a.before.size() + a.after.size();
        const std::size_t affixesB = b.before.size() + b.after.size();
        if ((affixesA == 0) != (affixesB == 0))
            return affixesA == 0;
        if (a.headword.size() != b.headword.size())
            return a.headword.size() > b.headword.size();
        if (affixesA != affixesB)
            return affixesA < affixesB;
        return a.order < b.order;
    });
    std::vector<EsperantoDerivation> derivations;
    for (const Found &f : found) {
        std::u16string how;
        for (const std::vector<std::u16string> *part : {&f.before, &f.after}) {
            for (const std::u16string &affix : *part)
                how += (how.empty() ? u"" : u", ") + affix;
        }
        derivations.push_back({f.headword, how});
    }
    return derivations;
}
