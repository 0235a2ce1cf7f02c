#include "esperantoanalysis.h"

#include "forms/esperantoderivation.h"
#include "forms/esperantoforms.h"
#include "forms/esperantospelling.h"

using namespace Qt::StringLiterals;

namespace {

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
    EsperantoAnalysis(const HeadwordIndex &index, ReadingList &offers)
        : m_index(index), m_offers(offers)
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
    ReadingList &m_offers;
};

} // namespace

void analyseEsperantoWord(const HeadwordIndex &index, const QString &word, ReadingList &readings)
{
    EsperantoAnalysis(index, readings).word(word);
}

QStringList esperantoGroupCandidates(const QString &word)
{
    QStringList candidates;
    for (const std::u16string &lemma : esperantoLemmaCandidates(utf16(word))) {
        if (candidates.size() < candidatesPerWord)
            candidates << fromUtf16(lemma);
    }
    return candidates;
}
