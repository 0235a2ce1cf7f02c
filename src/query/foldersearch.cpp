#include "foldersearch.h"

#include "entryreads.h"

#include "format/collation.h"
#include "format/entrytext.h"
#include "format/utf8text.h"

FolderSearch::FolderSearch(const ReadFolder &folder, Side side, bool checkAll)
    : m_folder(folder), m_side(side)
{
    openKeys(KeysFile::useExisting, checkAll);
}

void FolderSearch::remake()
{
    m_keys.reset();
    openKeys(KeysFile::makeAnew, true);
}

void FolderSearch::openKeys(KeysFile keysFile, bool checkAll)
{
    // The keys file of the stamped folder (made when missing, or when asked anew), else keys
    // made in memory from the entries.
    if (const std::optional<MatchedStamp> &stamp = m_folder.stamp()) {
        if (keysFile == KeysFile::useExisting)
            m_keys = KeySearch::openFile(m_folder.stampPath(), *stamp, m_side, checkAll);
        if (!m_keys && KeySearch::makeFile(m_folder.stampPath(), *stamp, m_folder.folder(), m_side))
            m_keys = KeySearch::openFile(m_folder.stampPath(), *stamp, m_side, true);
    }
    m_fileTexts = m_keys != nullptr;
    if (!m_keys)
        keysInMemory();
}

void FolderSearch::keysInMemory()
{
    using Marks = EntryTextMarks<std::string>;
    const FolderEntries &entries = m_folder.entries();
    const std::ptrdiff_t count = entries.entryCount(m_side);
    m_made = KeyTexts();
    m_made.starts.reserve(std::size_t(count) + 1);
    for (std::ptrdiff_t row = 0; row < count; ++row) {
        m_made.starts.push_back(KeyStart(m_made.keys.size()));
        // The lines were well-formed UTF-8 when the folder was verified; the marks between
        // the parts are their own keys.
        (void)appendSearchKeysOfUtf8(entries.headword(m_side, row), m_made.keys);
        m_made.keys += Marks::colon;
        (void)appendSearchKeysOfUtf8(entries.translation(m_side, row), m_made.keys);
        if (entries.hasComment(m_side, row)) {
            m_made.keys += Marks::open;
            (void)appendSearchKeysOfUtf8(entries.comment(m_side, row), m_made.keys);
            m_made.keys += Marks::close;
        }
        m_made.keys += '\0';
        if (m_made.keys.size() > MaxKeyBytes) {
            m_made = KeyTexts();
            m_made.starts.push_back(0);
            break;
        }
    }
    m_made.starts.push_back(KeyStart(m_made.keys.size()));
    m_keys = std::make_unique<KeySearch>(m_made.view());
}

bool FolderSearch::entryMatches(const SearchPhrases &phrases, KeyOffset row,
                                std::u16string &keys) const
{
    using Marks = EntryTextMarks<std::u16string>;
    const FolderEntries &entries = m_folder.entries();
    std::u16string text, part;
    const auto put = [&](std::string_view utf8) {
        if (!utf8ToUtf16(utf8, text))
            text.clear();
        toCollationKeys(text, part);
        keys += part;
    };
    keys.clear();
    put(entries.headword(m_side, row));
    keys += Marks::colon;
    put(entries.translation(m_side, row));
    if (entries.hasComment(m_side, row)) {
        keys += Marks::open;
        put(entries.comment(m_side, row));
        keys += Marks::close;
    }
    const auto occurs = [&keys](std::u16string_view phrase) {
        return findInKeys(keys, phrase) >= 0;
    };
    const std::vector<std::u16string_view> &views = phrases.views;
    switch (phrases.keys.mode) {
    case SearchMode::wholeText:
        return occurs(views.front());
    case SearchMode::allPhrases:
        return std::all_of(views.begin(), views.end(), occurs);
    case SearchMode::anyPhrase:
        return std::any_of(views.begin(), views.end(), occurs);
    case SearchMode::noPhrase:
        return std::none_of(views.begin(), views.end(), occurs);
    }
    return false;
}

void FolderSearch::forEachEntryFrom(const SearchPhrases &phrases, KeyOffset firstRow,
                                    const std::function<bool(KeyOffset)> &found) const
{
    std::u16string keys;
    for (KeyOffset row = std::max<KeyOffset>(firstRow, 0); row < count(); ++row) {
        if (entryMatches(phrases, row, keys) && !found(row))
            return;
    }
}

KeyOffset FolderSearch::firstFrom(const SearchPhrases &phrases, KeyOffset row) const
{
    KeyOffset found = -1;
    forEachFrom(phrases, row, [&found](KeyOffset hit) {
        found = hit;
        return false;
    });
    return found;
}

KeyOffset FolderSearch::previousBefore(const SearchPhrases &phrases, KeyOffset current) const
{
    if (phrases.scansKeys())
        return m_keys->previousBefore(phrases.keys.mode, phrases.views, current);
    std::u16string keys;
    for (KeyOffset row = std::min<KeyOffset>(current, count()) - 1; row >= 0; --row) {
        if (entryMatches(phrases, row, keys))
            return row;
    }
    return -1;
}

std::string_view FolderSearch::entryText(KeyOffset row, std::string &buffer) const
{
    buffer.clear();
    appendEntryText(m_folder.entries(), m_side, row, buffer);
    return std::string_view(buffer);
}
