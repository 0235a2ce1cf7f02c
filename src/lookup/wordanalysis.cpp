#include "wordanalysis.h"

#include "forms/esperantoderivation.h"
#include "forms/esperantoforms.h"
#include "forms/esperantospelling.h"
#include "forms/polishforms.h"
#include "forms/polishusage.h"
#include "polishmorphology.h"
#include "xsystem.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Words of a group of more than this many are not combined.
constexpr int maxGroupWords = 4;
// Candidates of each word of a group, and headwords of several words offered for one word.
constexpr int candidatesPerWord = 4;
constexpr int phraseOffers = 4;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Every code unit kept: a leading U+FEFF or U+FFFE stays, as it does in the lookup.
QString fromUtf16(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

std::u16string_view utf16(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), std::size_t(bytes.size())};
}

qsizetype letterCount(QStringView text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

class Offers {
public:
    bool add(qsizetype row, const QString &how = {})
    {
        if (row < 0)
            return false;
        if (std::none_of(m_readings.begin(), m_readings.end(),
                         [&](const WordReading &r) { return r.row == row; }))
            m_readings.push_back({row, how});
        return true;
    }
    bool empty() const { return m_readings.empty(); }
    std::vector<WordReading> take() { return std::move(m_readings); }

private:
    std::vector<WordReading> m_readings;
};

// One word of Polish.
class PolishAnalysis {
public:
    PolishAnalysis(const HeadwordIndex &index, const PolishMorphology *polish, Offers &offers)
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
            withDiacritics(lower);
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
        for (const QString &form : {word, lower, capital}) {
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
    void withDiacritics(const QString &lower)
    {
        for (const qsizetype row : m_index.foldedRows(lower))
            m_offers.add(row);
        if (!m_polish)
            return;
        for (const std::string &spelling :
             polishSpellingsWithDiacritics(m_polish->automaton(), utf8(lower))) {
            const QString spelled = fromUtf8(spelling);
            for (const PolishLemma &lemma : lemmas(spelled, false)) {
                const QString text = fromUtf8(lemma.lemma);
                this->lemma(text, text == spelled ? QString() : spelled);
            }
        }
    }

    const HeadwordIndex &m_index;
    const PolishMorphology *m_polish;
    Offers &m_offers;
};

// Short Esperanto words that are words of their own, and what the elided article is.
bool isShortEsperantoWord(const QString &word)
{
    static const QStringList words = {
        u"la"_s, u"da"_s, u"de"_s, u"al"_s, u"ke"_s, u"ne"_s, u"ja"_s, u"je"_s, u"ju"_s,
        u"ĉe"_s, u"ĉi"_s, u"ek"_s, u"el"_s, u"en"_s, u"ho"_s, u"ve"_s, u"mi"_s, u"vi"_s,
        u"li"_s, u"ŝi"_s, u"ĝi"_s, u"ni"_s, u"si"_s, u"ci"_s, u"do"_s, u"po"_s, u"nu"_s,
        u"ha"_s, u"he"_s, u"aŭ"_s, u"ol"_s, u"ĉu"_s, u"tu"_s, u"ho"_s, u"ba"_s};
    return words.contains(word.toLower());
}

// One word of Esperanto.
class EsperantoAnalysis {
public:
    EsperantoAnalysis(const HeadwordIndex &index, Offers &offers) : m_index(index), m_offers(offers)
    {
    }

    void word(const QString &word)
    {
        if (letterCount(word) <= 2) {
            shortWord(word);
            return;
        }
        if (apostrophe(word))
            return;
        const std::u16string typed(utf16(word));
        exact(typed);
        if (m_offers.empty()) {
            const std::u16string hSystem = esperantoFromHSystem(typed);
            if (hSystem != typed)
                exact(hSystem);
        }
        if (m_offers.empty()) {
            hatless(esperantoWithoutHats(typed));
            hatless(esperantoHSystemWithoutHats(typed));
        }
        for (const qsizetype row : m_index.phraseRows(word).mid(0, phraseOffers))
            m_offers.add(row);
    }

    QStringList groupCandidates(const QString &word) const
    {
        QStringList candidates;
        for (const std::u16string &lemma : esperantoLemmaCandidates(utf16(word))) {
            if (candidates.size() < candidatesPerWord)
                candidates << fromUtf16(lemma);
        }
        return candidates;
    }

private:
    void shortWord(const QString &word)
    {
        if (word.compare(u"l", Qt::CaseInsensitive) == 0 ||
            word.compare(u"l'", Qt::CaseInsensitive) == 0 ||
            word.compare(u"l’", Qt::CaseInsensitive) == 0) {
            m_offers.add(m_index.row(u"la"), QStringLiteral("l'"));
            return;
        }
        m_offers.add(m_index.row(word));
        m_offers.add(m_index.row(fromUtf16(esperantoFromHSystem(utf16(word))))); // `au`
        if (isShortEsperantoWord(word)) {
            for (const qsizetype row : m_index.phraseRows(word).mid(0, phraseOffers))
                m_offers.add(row);
        }
    }

    // An ending after an apostrophe, as names take it (`Alice'n`), and an elided -o
    // (`dank'` -> danko).
    bool apostrophe(const QString &word)
    {
        const qsizetype at = std::max(word.lastIndexOf(u'\''), word.lastIndexOf(u'’'));
        if (at <= 0)
            return false;
        const QString before = word.left(at);
        const QString after = word.mid(at + 1);
        if (after.isEmpty()) {
            m_offers.add(m_index.row(QString(before + u'o')), QString(word.mid(at) + u" = -o"));
            return true;
        }
        static const QStringList endings = {u"n"_s, u"j"_s, u"jn"_s, u"on"_s,
                                            u"o"_s, u"a"_s, u"an"_s, u"e"_s};
        if (!endings.contains(after.toLower()))
            return false;
        m_offers.add(m_index.row(before), word.mid(at));
        exact(std::u16string(utf16(before)));
        return true;
    }

    void exact(const std::u16string &word)
    {
        for (const std::u16string &lemma : esperantoLemmaCandidates(word))
            m_offers.add(m_index.row(fromUtf16(lemma)));
        const auto isHeadword = [&](std::u16string_view candidate) {
            return m_index.row(fromUtf16(candidate)) >= 0;
        };
        for (const EsperantoDerivation &d : esperantoDerivations(word, isHeadword))
            m_offers.add(m_index.row(fromUtf16(d.headword)), fromUtf16(d.how));
    }

    // Compared without hats: `cambro` -> ĉambro, `au` -> aŭ.
    void hatless(const std::u16string &word)
    {
        for (const std::u16string &lemma : esperantoLemmaCandidates(word)) {
            for (const qsizetype row : m_index.foldedRows(fromUtf16(lemma)))
                m_offers.add(row);
        }
        const auto isHeadword = [&](std::u16string_view candidate) {
            return !m_index.foldedRows(fromUtf16(candidate)).isEmpty();
        };
        for (const EsperantoDerivation &d : esperantoDerivations(word, isHeadword, true)) {
            for (const qsizetype row : m_index.foldedRows(fromUtf16(d.headword)))
                m_offers.add(row, fromUtf16(d.how));
        }
    }

    const HeadwordIndex &m_index;
    Offers &m_offers;
};

// A group of words: the headword its words' lemmas make (`stało się` -> stać się).
template <typename Analysis>
void group(const HeadwordIndex &index, const QStringList &words, Analysis &analysis, Offers &offers)
{
    std::vector<QStringList> candidates;
    for (const QString &word : words)
        candidates.push_back(analysis.groupCandidates(word).mid(0, candidatesPerWord));
    std::vector<qsizetype> at(candidates.size(), 0);
    for (;;) {
        QStringList parts;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            parts << candidates[i][at[i]];
        const QString joined = parts.join(u' ');
        if (!offers.add(index.row(joined))) {
            for (const qsizetype row : index.foldedRows(joined))
                offers.add(row);
        }
        std::size_t i = 0;
        while (i < at.size() && ++at[i] == candidates[i].size())
            at[i++] = 0;
        if (i == at.size())
            break;
    }
}

} // namespace

bool isUsuallyAnotherWord(Side side, QStringView text)
{
    return side == Side::pl &&
           !polishUsualReadings(utf8(text.trimmed().toString().toLower())).empty();
}

std::vector<WordReading> analyseWord(const HeadwordIndex &index, Side side, QStringView text,
                                     const PolishMorphology *polish)
{
    Offers offers;
    QString word = text.trimmed().toString();
    if (word.isEmpty())
        return offers.take();
    if (side == Side::eo)
        word = convertXSystem(word);
    const QStringList words = word.split(u' ', Qt::SkipEmptyParts);
    PolishAnalysis polishAnalysis(index, polish, offers);
    EsperantoAnalysis esperantoAnalysis(index, offers);
    if (words.size() > 1) {
        offers.add(index.row(word));
        for (const qsizetype row : index.foldedRows(word))
            offers.add(row);
        if (words.size() <= maxGroupWords) {
            if (side == Side::pl)
                group(index, words, polishAnalysis, offers);
            else
                group(index, words, esperantoAnalysis, offers);
        }
        return offers.take();
    }
    if (side == Side::pl)
        polishAnalysis.word(word);
    else
        esperantoAnalysis.word(word);
    return offers.take();
}
