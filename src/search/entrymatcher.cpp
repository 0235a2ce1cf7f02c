#include "entrymatcher.h"

#include "entrykeytexts.h"

#include <algorithm>
#include <string_view>

bool keysMatch(const PhraseQuery &query, QStringView entryKeys)
{
    const std::u16string_view keys(entryKeys.utf16(), std::size_t(entryKeys.size()));
    const auto occurs = [keys](const QString &phrase) {
        return keys.find(
                   std::u16string_view(QStringView(phrase).utf16(), std::size_t(phrase.size()))) !=
               std::u16string_view::npos;
    };
    switch (query.mode) {
    case SearchMode::wholeText:
        return occurs(query.phrases.front());
    case SearchMode::allPhrases:
        return std::all_of(query.phrases.cbegin(), query.phrases.cend(), occurs);
    case SearchMode::anyPhrase:
        return std::any_of(query.phrases.cbegin(), query.phrases.cend(), occurs);
    case SearchMode::noPhrase:
        return std::none_of(query.phrases.cbegin(), query.phrases.cend(), occurs);
    }
    return false;
}

bool entryMatches(const PhraseQuery &query, const Dictionary &dictionary, Side side, qsizetype row)
{
    QString keys;
    entryKeysInto(dictionary, side, row, keys);
    return keysMatch(query, keys);
}
