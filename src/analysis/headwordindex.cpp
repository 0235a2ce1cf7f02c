#include "headwordindex.h"

#include "format/collation.h"

#include <algorithm>

namespace {

std::uint32_t hashOf(std::u16string_view keys)
{
    std::uint32_t hash = 2166136261u;
    for (const char16_t key : keys)
        hash = (hash ^ key) * 16777619u;
    return hash ^ (hash >> 15);
}

// The keys of a probed word, in one buffer of each thread's that every probe reuses: the
// analysis of a word asks about many candidates, and each would otherwise allocate.
std::u16string &probeKeys()
{
    thread_local std::u16string keys;
    return keys;
}

const std::u16string &keysOf(std::u16string_view word, bool folded = false)
{
    std::u16string &keys = probeKeys();
    toCollationKeys(word, keys);
    if (folded)
        foldCollationKeys(keys);
    return keys;
}

std::u16string_view emptyHeadword(const void *, Side, std::ptrdiff_t)
{
    return {};
}

// The words of a headword's keys between spaces (a space is its own key); none for a
// headword of one word.
template <typename Each> void forEachPhraseWord(std::u16string_view keys, const Each &each)
{
    std::size_t start = 0;
    while (start <= keys.size()) {
        std::size_t end = keys.find(u' ', start);
        if (end == std::u16string_view::npos)
            end = keys.size();
        if (end > start) {
            if (end - start == keys.size())
                return;
            each(keys.substr(start, end - start));
        }
        start = end + 1;
    }
}

} // namespace

void HeadwordIndex::Slots::reserve(std::size_t count)
{
    std::size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    slots.assign(size, Slot{});
}

void HeadwordIndex::Slots::add(std::uint32_t hash, std::ptrdiff_t row)
{
    const std::size_t mask = slots.size() - 1;
    std::size_t at = hash & mask;
    while (slots[at].row >= 0)
        at = (at + 1) & mask;
    slots[at] = {hash, std::int32_t(row)};
}

template <typename Matches>
std::ptrdiff_t HeadwordIndex::Slots::first(std::uint32_t hash, const Matches &matches) const
{
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = hash & mask; slots[at].row >= 0; at = (at + 1) & mask) {
        if (slots[at].hash == hash && matches(slots[at].row))
            return slots[at].row;
    }
    return -1;
}

template <typename Matches>
void HeadwordIndex::Slots::all(std::uint32_t hash, const Matches &matches,
                               std::vector<std::ptrdiff_t> &rows) const
{
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = hash & mask; slots[at].row >= 0; at = (at + 1) & mask) {
        if (slots[at].hash == hash && matches(slots[at].row))
            rows.push_back(slots[at].row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

HeadwordIndex::HeadwordIndex() : HeadwordIndex(HeadwordTable(nullptr, Side::pl, 0, emptyHeadword))
{
}

HeadwordIndex::HeadwordIndex(const HeadwordTable &table) : m_table(table)
{
    const std::size_t count = std::size_t(table.count());
    m_rows.reserve(count);
    m_folded.reserve(count);
    std::u16string keys;
    std::vector<std::pair<std::uint32_t, std::ptrdiff_t>> phraseWords;
    for (std::ptrdiff_t row = 0; row < table.count(); ++row) {
        table.keysOf(row, keys);
        const std::uint32_t hash = hashOf(keys);
        // Rows of one headword follow each other; the first is the one to select.
        if (m_rows.first(hash, [&](std::ptrdiff_t r) { return table.hasKeys(r, keys); }) >= 0)
            continue;
        m_rows.add(hash, row);
        forEachPhraseWord(keys, [&](std::u16string_view word) {
            phraseWords.emplace_back(hashOf(word), row);
        });
        foldCollationKeys(keys);
        m_folded.add(hashOf(keys), row);
    }
    m_phraseWords.reserve(phraseWords.size());
    for (const auto &[hash, row] : phraseWords)
        m_phraseWords.add(hash, row);
}

std::ptrdiff_t HeadwordIndex::row(std::u16string_view word) const
{
    if (word.empty())
        return -1;
    const std::u16string &keys = keysOf(word);
    return m_rows.first(hashOf(keys), [&](std::ptrdiff_t r) { return m_table.hasKeys(r, keys); });
}

std::ptrdiff_t HeadwordIndex::row(std::string_view utf8Word) const
{
    thread_local std::u16string word;
    word = toUtf16(utf8Word);
    return row(std::u16string_view(word));
}

std::vector<std::ptrdiff_t> HeadwordIndex::foldedRows(std::u16string_view word) const
{
    std::vector<std::ptrdiff_t> rows;
    if (word.empty())
        return rows;
    const std::u16string &keys = keysOf(word, true);
    m_folded.all(
        hashOf(keys), [&](std::ptrdiff_t r) { return m_table.hasKeys(r, keys, true); }, rows);
    return rows;
}

bool HeadwordIndex::hasFoldedRow(std::u16string_view word) const
{
    if (word.empty())
        return false;
    const std::u16string &keys = keysOf(word, true);
    return m_folded.first(hashOf(keys),
                          [&](std::ptrdiff_t r) { return m_table.hasKeys(r, keys, true); }) >= 0;
}

bool HeadwordIndex::phraseHas(std::ptrdiff_t row, std::u16string_view keys) const
{
    thread_local std::u16string head;
    m_table.keysOf(row, head);
    bool found = false;
    forEachPhraseWord(head, [&](std::u16string_view word) { found = found || word == keys; });
    return found;
}

std::vector<std::ptrdiff_t> HeadwordIndex::phraseRows(std::u16string_view word) const
{
    std::vector<std::ptrdiff_t> rows;
    if (word.empty())
        return rows;
    const std::u16string keys = keysOf(word);
    m_phraseWords.all(
        hashOf(keys), [&](std::ptrdiff_t r) { return phraseHas(r, keys); }, rows);
    return rows;
}
