#include "keysearch.h"

bool searchPhrasesFor(std::u16string_view fieldText, bool shift, bool ctrl, bool alt,
                      SearchPhrases &phrases)
{
    phrases.views.clear();
    if (!keyPhrasesFor(fieldText, shift, ctrl, alt, phrases.keys))
        return false;
    phrases.views.assign(phrases.keys.phrases.begin(), phrases.keys.phrases.end());
    return true;
}

std::unique_ptr<KeySearch> KeySearch::openFile(const std::string &stampPath,
                                               const MatchedStamp &stamp, Side side,
                                               bool checkTexts)
{
    std::unique_ptr<KeySearch> search(new KeySearch);
    // Mapped, not read: a search reads the keys once, and the file is only ever replaced by
    // renaming, never cut short in place.
    search->m_file =
        MappedFile::open(keyCachePath(stampPath, side), nullptr, MappedFile::Access::throughout);
    if (!search->m_file)
        return nullptr;
    const std::optional<KeyCacheContents> contents =
        keyCacheContents(search->m_file->bytes(), stamp.digest, side,
                         stamp.header.entryCounts[side == Side::pl ? 0 : 1], checkTexts);
    if (!contents)
        return nullptr;
    search->m_contents = *contents;
    search->m_keys = contents->keys;
    return search;
}

KeyOffset KeySearch::firstFrom(SearchMode mode, std::span<const std::u16string_view> phrases,
                               KeyOffset firstRow) const
{
    KeyOffset found = -1;
    forEachFrom(mode, phrases, firstRow, [&found](KeyOffset row) {
        found = row;
        return false;
    });
    return found;
}

KeyOffset KeySearch::previousBefore(SearchMode mode, std::span<const std::u16string_view> phrases,
                                    KeyOffset current) const
{
    const KeyOffset last = std::min(current, count()) - 1;
    return last < 0 ? -1 : lastMatchInKeys(mode, phrases, m_keys, last);
}
