#include "polishanalysis.h"

#include "forms/polishforms.h"
#include "forms/polishusage.h"
#include "polishmorphology.h"

#include <algorithm>
#include <array>

namespace {

// One word of Polish.
class PolishAnalysis {
public:
    PolishAnalysis(const HeadwordIndex &index, const PolishMorphology *polish, ReadingList &offers)
        : m_index(index), m_polish(polish), m_offers(offers)
    {
    }

    void word(const QString &word)
    {
        const QString lower = word.toLower();
        const bool typedIsHeadword = m_index.row(word) >= 0;
        const std::vector<std::string_view> usual = polishUsualReadings(utf8(lower));
        for (const std::string_view headword : usual)
            m_offers.add(m_index.row(fromUtf8(headword)));
        const bool shortWord = letterCount(word) <= 2;
        const std::vector<PolishLemma> found = lemmas(word, shortWord);
        for (const PolishLemma &lemma : found)
            this->lemma(fromUtf8(lemma.lemma), {});
        m_offers.add(m_index.row(word));
        if (found.empty() && !typedIsHeadword)
            adjectiveOf(lower, {});
        if (m_offers.empty() && !shortWord) {
            for (const auto &[base, how] : polishWithoutEnclitics(utf8(lower)))
                baseWord(fromUtf8(base), fromUtf8(how));
        }
        // Typed without its diacritics, after what it is as typed: `tez` is a form of
        // `teza`, but `też` is likelier meant. A headword as typed is taken as spelt.
        if (!typedIsHeadword && !shortWord)
            withDiacritics(lower, false);
        // Two letters typed without a diacritic may still be a whole word (`sa` for `są`,
        // `az` for `aż`); no abbreviation is taken for one.
        else if (!typedIsHeadword && letterCount(word) == 2 && m_offers.empty())
            withDiacritics(lower, true);
        for (const qsizetype row : m_index.phraseRows(word).mid(0, phraseOffers))
            m_offers.add(row);
    }

    // The lemmas of a word of a group, best first: the word itself and what its lemmas
    // and their `się` verbs are.
    QStringList groupCandidates(const QString &word)
    {
        QStringList candidates{word.toLower()};
        for (const PolishLemma &lemma : lemmas(word, false)) {
            const QString text = fromUtf8(lemma.lemma);
            if (!candidates.contains(text))
                candidates << text;
        }
        return candidates;
    }

private:
    // The morphology's lemmas of the word as typed, in small letters and, for a name, with
    // a capital (`polsce` -> Polska); the usual ones first.
    std::vector<PolishLemma> lemmas(const QString &word, bool shortWord) const
    {
        std::vector<PolishLemma> found;
        if (!m_polish)
            return found;
        const QString lower = word.toLower();
        QString capital = lower;
        if (!capital.isEmpty())
            capital[0] = capital[0].toUpper();
        const std::array<const QString *, 3> forms{&word, &lower, &capital};
        for (std::size_t f = 0; f < forms.size(); ++f) {
            const QString &form = *forms[f];
            // A form already asked about gives the same lemmas again: a word typed in small
            // letters is its own small-letter form.
            if (std::any_of(forms.begin(), forms.begin() + std::ptrdiff_t(f),
                            [&](const QString *earlier) { return *earlier == form; }))
                continue;
            for (PolishLemma &lemma : polishLemmas(m_polish->automaton(), utf8(form))) {
                // One or two letters are no abbreviation of a word (`k` is not `koło`).
                if (shortWord &&
                    lemma.abbreviationReadings == lemma.readings + lemma.derivedReadings)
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
            const int ra = m_polish->rank(fromUtf8(a.lemma));
            const int rb = m_polish->rank(fromUtf8(b.lemma));
            return ra != rb ? ra < rb : a.readings > b.readings;
        };
        std::stable_sort(found.begin(), found.end(), usual);
        return found;
    }

    // The headwords of a lemma: itself, a verb with `się` (first where that is its usual
    // use), else its other spelling (`patrzyć` -> patrzeć), else an adverb's adjective.
    bool lemma(const QString &lemma, const QString &how)
    {
        if (headwordsOf(lemma, how))
            return true;
        for (const std::string &variant : polishLemmaVariants(utf8(lemma))) {
            if (headwordsOf(fromUtf8(variant), how))
                return true;
        }
        return adjectiveOf(lemma, how);
    }

    bool headwordsOf(const QString &lemma, const QString &how)
    {
        const bool verb = lemma.endsWith(u'ć') || lemma.endsWith(u'c');
        if (!verb)
            return m_offers.add(m_index.row(lemma), how);
        const QString reflexive = lemma + QStringLiteral(" się");
        const bool reflexiveFirst = polishReflexiveIsUsual(utf8(lemma));
        bool any = false;
        for (const QString &headword :
             reflexiveFirst ? QStringList{reflexive, lemma} : QStringList{lemma, reflexive})
            any = m_offers.add(m_index.row(headword), how) || any;
        return any;
    }

    bool adjectiveOf(const QString &adverb, const QString &how)
    {
        for (const std::string &adjective : polishAdjectivesOfAdverb(utf8(adverb.toLower()))) {
            if (m_offers.add(m_index.row(fromUtf8(adjective)), how))
                return true;
        }
        return false;
    }

    // A word without its enclitic (`jak` of `jakże`).
    void baseWord(const QString &base, const QString &how)
    {
        m_offers.add(m_index.row(base), how);
        for (const PolishLemma &lemma : lemmas(base, false))
            this->lemma(fromUtf8(lemma.lemma), how);
    }

    // A word typed without its diacritics: the headwords spelled so, then the lemmas of
    // the forms the morphology knows spelled so (`meza` -> mąż, reached through `męża`).
    void withDiacritics(const QString &lower, bool shortWord)
    {
        for (const qsizetype row : m_index.foldedRows(lower))
            m_offers.add(row);
        if (!m_polish)
            return;
        for (const std::string &spelling :
             polishSpellingsWithDiacritics(m_polish->automaton(), utf8(lower))) {
            const QString spelled = fromUtf8(spelling);
            for (const PolishLemma &lemma : lemmas(spelled, shortWord)) {
                const QString text = fromUtf8(lemma.lemma);
                this->lemma(text, text == spelled ? QString() : spelled);
            }
        }
    }

    const HeadwordIndex &m_index;
    const PolishMorphology *m_polish;
    ReadingList &m_offers;
};

} // namespace

void analysePolishWord(const HeadwordIndex &index, const PolishMorphology *polish,
                       const QString &word, ReadingList &readings)
{
    PolishAnalysis(index, polish, readings).word(word);
}

QStringList polishGroupCandidates(const HeadwordIndex &index, const PolishMorphology *polish,
                                  const QString &word)
{
    ReadingList unused;
    return PolishAnalysis(index, polish, unused).groupCandidates(word);
}
