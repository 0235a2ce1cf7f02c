#include "esperantoanalysis.h"

#include "letters.h"

#include "forms/esperantoderivation.h"
#include "forms/esperantoforms.h"
#include "forms/esperantospelling.h"

#include <algorithm>
#include <array>

namespace {

// Short Esperanto words that are words of their own, and what the elided article is.
bool isShortEsperantoWord(std::u16string_view word)
{
    static constexpr std::array<std::u16string_view, 35> words = {
        u"la", u"da", u"de", u"al", u"ke", u"ne", u"ja", u"je", u"ju", u"ĉe", u"ĉi", u"ek",
        u"el", u"en", u"ho", u"ve", u"mi", u"vi", u"li", u"ŝi", u"ĝi", u"ni", u"si", u"ci",
        u"do", u"po", u"nu", u"ha", u"he", u"aŭ", u"ol", u"ĉu", u"tu", u"ho", u"ba"};
    const std::u16string lower = smallLetters(word);
    return std::find(words.begin(), words.end(), lower) != words.end();
}

// The elided article, in any letter case: `l`, `l'`, `l’`.
bool isElidedArticle(std::u16string_view word)
{
    if (word.empty() || (word[0] != u'l' && word[0] != u'L'))
        return false;
    return word.size() == 1 || (word.size() == 2 && (word[1] == u'\'' || word[1] == u'’'));
}

// One word of Esperanto.
class EsperantoAnalysis {
public:
    EsperantoAnalysis(const HeadwordIndex &index, ReadingList &offers)
        : m_index(index), m_offers(offers)
    {
    }

    void word(std::u16string_view word)
    {
        if (letterUnitCount(word) <= 2) {
            shortWord(word);
            return;
        }
        if (apostrophe(word))
            return;
        exact(word);
        if (m_offers.empty()) {
            const std::u16string hSystem = esperantoFromHSystem(word);
            if (hSystem != word)
                exact(hSystem);
        }
        if (m_offers.empty()) {
            hatless(esperantoWithoutHats(word));
            hatless(esperantoHSystemWithoutHats(word));
        }
        m_offers.addFirst(m_index.phraseRows(word), phraseOffers);
    }

private:
    void shortWord(std::u16string_view word)
    {
        if (isElidedArticle(word)) {
            m_offers.add(m_index.row(u"la"), u"l'");
            return;
        }
        m_offers.add(m_index.row(word));
        m_offers.add(m_index.row(std::u16string_view(esperantoFromHSystem(word)))); // `au`
        if (isShortEsperantoWord(word))
            m_offers.addFirst(m_index.phraseRows(word), phraseOffers);
    }

    // An ending after an apostrophe, as names take it (`Alice'n`), and an elided -o
    // (`dank'` -> danko).
    bool apostrophe(std::u16string_view word)
    {
        const std::size_t straight = word.rfind(u'\''), curly = word.rfind(u'’');
        std::size_t at = straight == std::u16string_view::npos ? curly
                         : curly == std::u16string_view::npos  ? straight
                                                               : std::max(straight, curly);
        if (at == std::u16string_view::npos || at == 0)
            return false;
        const std::u16string_view before = word.substr(0, at);
        const std::u16string_view after = word.substr(at + 1);
        if (after.empty()) {
            m_offers.add(m_index.row(std::u16string_view(std::u16string(before) + u'o')),
                         std::u16string(word.substr(at)) + u" = -o");
            return true;
        }
        static constexpr std::array<std::u16string_view, 8> endings = {u"n", u"j", u"jn", u"on",
                                                                       u"o", u"a", u"an", u"e"};
        if (std::find(endings.begin(), endings.end(), smallLetters(after)) == endings.end())
            return false;
        m_offers.add(m_index.row(before), word.substr(at));
        exact(before);
        return true;
    }

    void exact(std::u16string_view word)
    {
        for (const std::u16string &lemma : esperantoLemmaCandidates(word))
            m_offers.add(m_index.row(std::u16string_view(lemma)));
        const auto isHeadword = [&](std::u16string_view candidate) {
            return m_index.row(candidate) >= 0;
        };
        for (const EsperantoDerivation &d : esperantoDerivations(word, isHeadword))
            m_offers.add(m_index.row(std::u16string_view(d.headword)), d.how);
    }

    // Compared without hats: `cambro` -> ĉambro, `au` -> aŭ.
    void hatless(const std::u16string &word)
    {
        for (const std::u16string &lemma : esperantoLemmaCandidates(word))
            m_offers.addFirst(m_index.foldedRows(lemma));
        const auto isHeadword = [&](std::u16string_view candidate) {
            return !m_index.foldedRows(candidate).empty();
        };
        for (const EsperantoDerivation &d : esperantoDerivations(word, isHeadword, true))
            m_offers.addFirst(m_index.foldedRows(d.headword), SIZE_MAX, d.how);
    }

    const HeadwordIndex &m_index;
    ReadingList &m_offers;
};

} // namespace

void analyseEsperantoWord(const HeadwordIndex &index, std::u16string_view word,
                          ReadingList &readings)
{
    EsperantoAnalysis(index, readings).word(word);
}

std::vector<std::u16string> esperantoGroupCandidates(std::u16string_view word)
{
    std::vector<std::u16string> candidates = esperantoLemmaCandidates(word);
    if (candidates.size() > candidatesPerWord)
        candidates.resize(candidatesPerWord);
    return candidates;
}
