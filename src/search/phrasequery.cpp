#include "phrasequery.h"

#include "dict/collation.h"

SearchMode searchModeFor(bool shift, bool ctrl, bool alt)
{
    if (shift)
        return SearchMode::allPhrases;
    if (ctrl)
        return SearchMode::anyPhrase;
    if (alt)
        return SearchMode::noPhrase;
    return SearchMode::wholeText;
}

QStringList splitPhrases(QStringView text)
{
    QStringList phrases;
    qsizetype start = -1; // start of the open piece
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i] == u' ';
        if (blank && start >= 0) {
            QString piece = text.sliced(start, i - start).toString();
            toCollationKeys(piece);
            phrases << piece;
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return phrases;
}

std::optional<PhraseQuery> buildPhraseQuery(QStringView fieldText, bool shift, bool ctrl, bool alt)
{
    qsizetype begin = 0, end = fieldText.size();
    while (begin < end && fieldText[begin].unicode() <= 32)
        ++begin;
    while (end > begin && fieldText[end - 1].unicode() <= 32)
        --end;
    if (begin == end)
        return std::nullopt;
    const QStringView trimmed = fieldText.sliced(begin, end - begin);

    PhraseQuery query;
    query.mode = searchModeFor(shift, ctrl, alt);
    if (query.mode == SearchMode::wholeText) {
        QString phrase = trimmed.toString();
        toCollationKeys(phrase);
        query.phrases << phrase;
    } else {
        query.phrases = splitPhrases(trimmed);
    }
    return query;
}
