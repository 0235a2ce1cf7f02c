#include "wordanalysis.h"

#include "analysisreadings.h"
#include "esperantoanalysis.h"
#include "letters.h"
#include "polishanalysis.h"

#include "format/xsystem.h"
#include "forms/polishusage.h"

namespace {

// Words of a group of more than this many are not combined.
constexpr std::size_t maxGroupWords = 4;

std::vector<std::u16string_view> wordsOf(std::u16string_view text)
{
    std::vector<std::u16string_view> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u' ', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// A group of words: the headword its words' lemmas make (`stało się` -> stać się).
template <typename Candidates>
void group(const HeadwordIndex &index, const std::vector<std::u16string_view> &words,
           const Candidates &candidatesOf, ReadingList &offers)
{
    std::vector<std::vector<std::u16string>> candidates;
    for (const std::u16string_view word : words) {
        std::vector<std::u16string> some = candidatesOf(word);
        if (some.size() > candidatesPerWord)
            some.resize(candidatesPerWord);
        if (some.empty())
            return; // no word of the group stands for nothing
        candidates.push_back(std::move(some));
    }
    std::vector<std::size_t> at(candidates.size(), 0);
    std::u16string joined;
    for (;;) {
        joined.clear();
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (i > 0)
                joined += u' ';
            joined += candidates[i][at[i]];
        }
        if (!offers.add(index.row(std::u16string_view(joined))))
            offers.addFirst(index.foldedRows(joined));
        std::size_t i = 0;
        while (i < at.size() && ++at[i] == candidates[i].size())
            at[i++] = 0;
        if (i == at.size())
            break;
    }
}

} // namespace

bool isUsuallyAnotherWord(Side side, std::u16string_view text)
{
    return side == Side::pl &&
           !polishUsualReadings(toUtf8(smallLetters(trimmedText(text)))).empty();
}

std::vector<WordReading> analyseWord(const HeadwordIndex &index, std::u16string_view text,
                                     const PolishMorphology *polish)
{
    ReadingList offers;
    const Side side = index.table().side();
    std::u16string word(trimmedText(text));
    if (word.empty())
        return offers.take();
    if (side == Side::eo)
        word = convertXSystem(std::move(word));
    const std::vector<std::u16string_view> words = wordsOf(word);
    if (words.size() > 1) {
        offers.add(index.row(std::u16string_view(word)));
        offers.addFirst(index.foldedRows(word));
        if (words.size() <= maxGroupWords) {
            if (side == Side::pl)
                group(
                    index, words,
                    [&](std::u16string_view w) { return polishGroupCandidates(polish, w); },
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
