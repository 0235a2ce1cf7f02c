#include "wordanalysis.h"

#include "analysisreadings.h"
#include "esperantoanalysis.h"
#include "forms/polishusage.h"
#include "polishanalysis.h"
#include "xsystem.h"

#include <QStringList>

namespace {

// Words of a group of more than this many are not combined.
constexpr int maxGroupWords = 4;

// A group of words: the headword its words' lemmas make (`stało się` -> stać się).
template <typename Candidates>
void group(const HeadwordIndex &index, const QStringList &words, const Candidates &candidatesOf,
           ReadingList &offers)
{
    std::vector<QStringList> candidates;
    for (const QString &word : words)
        candidates.push_back(candidatesOf(word).mid(0, candidatesPerWord));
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
    ReadingList offers;
    QString word = text.trimmed().toString();
    if (word.isEmpty())
        return offers.take();
    if (side == Side::eo)
        word = convertXSystem(word);
    const QStringList words = word.split(u' ', Qt::SkipEmptyParts);
    if (words.size() > 1) {
        offers.add(index.row(word));
        for (const qsizetype row : index.foldedRows(word))
            offers.add(row);
        if (words.size() <= maxGroupWords) {
            if (side == Side::pl)
                group(
                    index, words,
                    [&](const QString &w) { return polishGroupCandidates(index, polish, w); },
                    offers);
            else
                group(index, words, esperantoGroupCandidates, offers);
        }
        return offers.take();
    }
    if (side == Side::pl)
        analysePolishWord(index, polish, word, offers);
    else
        analyseEsperantoWord(index, word, offers);
    return offers.take();
}
