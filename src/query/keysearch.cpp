#include "keysearch.h"

#include "cachefiles.h"

bool searchPhrasesFor(std::u16string_view fieldText, bool shift, bool ctrl, bool alt,
                      SearchPhrases &phrases)
{
    // The views point into `keys`, so they are dropped before keyPhrasesFor fills it and made anew
    // afterwards; on false they stay empty.
    phrases.views.clear();
    if (!keyPhrasesFor(fieldText, shift, ctrl, alt, phrases.keys))
        return false;
    phrases.views.assign(phrases.keys.phrases.begin(), phrases.keys.phrases.end());
    return true;
}

std::unique_ptr<KeySearch> KeySearch::openFile(const std::string &stampPath,
                                               const MatchedStamp &stamp, Side side, bool checkAll,
                                               bool releaseChecked)
{
    std::unique_ptr<KeySearch> search(new KeySearch);
    // Mapped, not read: a search reads the keys once, and the file is only ever replaced by
    // renaming, never cut short in place.
    search->m_file = MappedFile::open(keyCachePath(stampPath, side)).valueOr(nullptr);
    if (!search->m_file)
        return nullptr;
    // The keys and starts are read all over, and mapped in at once; the texts at the entries
    // found.
    const std::string_view bytes = search->m_file->bytes();
    if (!releaseChecked)
        search->m_file->mapIn(bytes.substr(0, keyCacheScannedBytes(bytes)));
    search->m_contents = keyCacheContents(search->m_file->bytes(), stamp.digest, side,
                                          stamp.header.entryCounts[side == Side::pl ? 0 : 1]);
    if (!search->m_contents)
        return nullptr;
    if (checkAll) {
        const MappedFile &file = *search->m_file;
        const auto release = [&file](std::string_view checked) { file.release(checked); };
        if (!search->m_contents->checkWhole(
                releaseChecked ? release : std::function<void(std::string_view)>()))
            return nullptr;
        if (releaseChecked)
            file.release(bytes);
    }
    search->m_keys = search->m_contents->keys();
    return search;
}

bool KeySearch::makeFile(const std::string &stampPath, const MatchedStamp &stamp,
                         std::string_view folder, Side side)
{
    const std::optional<std::string> bytes = keyCacheBytesOf(folder, stamp, side);
    // Not flushed: the file checks itself block by block, so whatever a crash leaves of it
    // is refused.
    return bytes && replaceCacheFile(keyCachePath(stampPath, side), *bytes, false);
}

KeyOffset KeySearch::firstFrom(SearchMode mode, std::span<const std::u16string_view> phrases,
                               KeyOffset firstRow) const
{
    KeyOffset found = -1;
    // Returning false ends the scan at the first match; without a match, -1 stands.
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
    // A backward scan reads from the end: every block is checked first.
    if (last < 0 || (m_contents && !m_contents->believeAll()))
        return -1;
    return lastMatchInKeys(mode, phrases, m_keys, last);
}
