#include "phrasequery.h"

#include "dict/qtcollation.h"

std::vector<std::u16string_view> PhraseQuery::phraseViews() const
{
    std::vector<std::u16string_view> views;
    views.reserve(std::size_t(phrases.size()));
    for (const QString &phrase : phrases)
        views.push_back(utf16View(phrase));
    return views;
}

std::optional<PhraseQuery> buildPhraseQuery(QStringView fieldText, bool shift, bool ctrl, bool alt)
{
    KeyPhrases keys;
    if (!keyPhrasesFor(utf16View(fieldText), shift, ctrl, alt, keys))
        return std::nullopt;
    PhraseQuery query;
    query.mode = keys.mode;
    for (const std::u16string &phrase : keys.phrases)
        // Not QString::fromStdU16String, which takes a leading U+FEFF for a byte order.
        query.phrases << QString(reinterpret_cast<const QChar *>(phrase.data()),
                                 qsizetype(phrase.size()));
    return query;
}
