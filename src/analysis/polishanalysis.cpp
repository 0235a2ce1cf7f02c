#include "polishanalysis.h"

#include "letters.h"
#include "polishmorphology.h"

#include "forms/polishforms.h"
#include "forms/polishusage.h"

#include <algorithm>
#include <array>

namespace {

// The morphology's lemmas of a word as typed, in small letters and, for a name, with a
// capital (`polsce` -> Polska); the usual ones first.
std::vector<PolishLemma> lemmasOf(const PolishMorphology *polish, std::u16string_view word,
                                  bool shortWord)
{
    std::vector<PolishLemma> found;
    if (!polish)
        return found;
    const std::u16string lower = smallLetters(word);
    std::u16string capital = lower;
    if (!capital.empty())
        capital[0] = capitalOfUnit(capital[0]);
    const std::array<std::u16string_view, 3> forms{word, lower, capital};
    for (std::size_t f = 0; f < forms.size(); ++f) {
        const std::u16string_view form = forms[f];
        // A form already asked about gives the same lemmas again: a word typed in small
        // letters is its own small-letter form.
        if (std::find(forms.begin(), forms.begin() + std::ptrdiff_t(f), form) !=
            forms.begin() + std::ptrdiff_t(f))
            continue;
        for (PolishLemma &lemma : polishLemmas(polish->automaton(), toUtf8(form))) {
            // One or two letters are no abbreviation of a word (`k` is not `koło`).
            if (shortWord && lemma.abbreviationReadings == lemma.readings + lemma.derivedReadings)
                continue;
            if (std::none_of(found.begin(), found.end(),
                             [&](const PolishLemma &l) { return l.lemma == lemma.lemma; }))
                found.push_back(std::move(lemma));
        }
    }
    // A word inflected before a verbal noun or participle; then the more usual lemma;
    // among equals, the one more readings lead to (`mnie` is four cases of `ja`, one
    // form of `miąć`).
    const auto usual = [&](const PolishLemma &a, const PolishLemma &b) {
        if ((a.readings > 0) != (b.readings > 0))
            return a.readings > 0;
        const int ra = polish->rank(a.lemma);
        const int rb = polish->rank(b.lemma);
        return ra != rb ? ra < rb : a.readings > b.readings;
    };
    std::stable_sort(found.begin(), found.end(), usual);
    return found;
}

// One word of Polish.
class PolishAnalysis {
public:
    PolishAnalysis(const HeadwordIndex &index, const PolishMorphology *polish, ReadingList &offers)
        : m_index(index), m_polish(polish), m_offers(offers)
    {
    }

    void word(std::u16string_view word)
    {
        const std::u16string lower = smallLetters(word);
        const std::string lowerUtf8 = toUtf8(lower);
        const bool typedIsHeadword = m_index.row(word) >= 0;
        for (const std::string_view headword : polishUsualReadings(lowerUtf8))
            m_offers.add(m_index.row(headword));
        const std::size_t letters = letterUnitCount(word);
        const bool shortWord = letters <= 2;
        const std::vector<PolishLemma> found = lemmasOf(m_polish, word, shortWord);
        for (const PolishLemma &lemma : found)
            this->lemma(lemma.lemma, {});
        m_offers.add(m_index.row(word));
        if (found.empty() && !typedIsHeadword)
            adjectiveOf(lowerUtf8, {});
        if (m_offers.empty() && !shortWord) {
            for (const auto &[base, how] : polishWithoutEnclitics(lowerUtf8))
                baseWord(base, toUtf16(how));
        }
        // Typed without its diacritics, after what it is as typed: `tez` is a form of
        // `teza`, but `też` is likelier meant. A headword as typed is taken as spelt.
        if (!typedIsHeadword && !shortWord)
            withDiacritics(lower, lowerUtf8, false);
        // Two letters typed without a diacritic may still be a whole word (`sa` for `są`,
        // `az` for `aż`); no abbreviation is taken for one.
        else if (!typedIsHeadword && letters == 2 && m_offers.empty())
            withDiacritics(lower, lowerUtf8, true);
        m_offers.addFirst(m_index.phraseRows(word), phraseOffers);
    }

private:
    // The headwords of a lemma (UTF-8): itself, a verb with `się` (first where that is its
    // usual use), else its other spelling (`patrzyć` -> patrzeć), else an adverb's adjective.
    bool lemma(const std::string &lemma, std::u16string_view how)
    {
        if (headwordsOf(lemma, how))
            return true;
        for (const std::string &variant : polishLemmaVariants(lemma)) {
            if (headwordsOf(variant, how))
                return true;
        }
        return adjectiveOf(toUtf8(smallLetters(toUtf16(lemma))), how);
    }

    bool headwordsOf(const std::string &lemma, std::u16string_view how)
    {
        const bool verb = lemma.ends_with("ć") || lemma.ends_with('c');
        if (!verb)
            return m_offers.add(m_index.row(std::string_view(lemma)), how);
        const std::string reflexive = lemma + " się";
        const bool reflexiveFirst = polishReflexiveIsUsual(lemma);
        bool any = false;
        for (const std::string *headword :
             reflexiveFirst ? std::array{&reflexive, &lemma} : std::array{&lemma, &reflexive})
            any = m_offers.add(m_index.row(std::string_view(*headword)), how) || any;
        return any;
    }

    // An adverb (UTF-8, small letters): the adjective it is formed from.
    bool adjectiveOf(const std::string &adverb, std::u16string_view how)
    {
        for (const std::string &adjective : polishAdjectivesOfAdverb(adverb)) {
            if (m_offers.add(m_index.row(std::string_view(adjective)), how))
                return true;
        }
        return false;
    }

    // A word without its enclitic (`jak` of `jakże`).
    void baseWord(const std::string &base, std::u16string_view how)
    {
        m_offers.add(m_index.row(std::string_view(base)), how);
        for (const PolishLemma &lemma : lemmasOf(m_polish, toUtf16(base), false))
            this->lemma(lemma.lemma, how);
    }

    // A word typed without its diacritics: the headwords spelled so, then the lemmas of
    // the forms the morphology knows spelled so (`meza` -> mąż, reached through `męża`).
    void withDiacritics(const std::u16string &lower, const std::string &lowerUtf8, bool shortWord)
    {
        m_offers.addFirst(m_index.foldedRows(lower));
        if (!m_polish)
            return;
        for (const std::string &spelling :
             polishSpellingsWithDiacritics(m_polish->automaton(), lowerUtf8)) {
            const std::u16string spelled = toUtf16(spelling);
            for (const PolishLemma &lemma : lemmasOf(m_polish, spelled, shortWord))
                this->lemma(lemma.lemma, lemma.lemma == spelling ? std::u16string() : spelled);
        }
    }

    const HeadwordIndex &m_index;
    const PolishMorphology *m_polish;
    ReadingList &m_offers;
};

} // namespace

void analysePolishWord(const HeadwordIndex &index, const PolishMorphology *polish,
                       std::u16string_view word, ReadingList &readings)
{
    PolishAnalysis(index, polish, readings).word(word);
}

std::vector<std::u16string> polishGroupCandidates(const PolishMorphology *polish,
                                                  std::u16string_view word)
{
    std::vector<std::u16string> candidates{smallLetters(word)};
    for (const PolishLemma &lemma : lemmasOf(polish, word, false)) {
        std::u16string text = toUtf16(lemma.lemma);
        if (std::find(candidates.begin(), candidates.end(), text) == candidates.end())
            candidates.push_back(std::move(text));
    }
    return candidates;
}
