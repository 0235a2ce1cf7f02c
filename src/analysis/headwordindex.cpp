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

// Word `number` of a phrase's keys (as forEachPhraseWord counts them).
std::u16string_view phraseWordOf(std::u16string_view keys, std::uint16_t number)
{
    std::u16string_view found;
    std::uint16_t n = 0;
    forEachPhraseWord(keys, [&](std::u16string_view word) {
        if (n++ == number)
            found = word;
    });
    return found;
}

// Whether word `number` of the headword of `row` has the keys `keys`.
bool phraseWordIs(const HeadwordTable &table, std::int32_t row, std::uint16_t number,
                  std::u16string_view keys)
{
    thread_local std::u16string head;
    table.keysOf(row, head);
    return phraseWordOf(head, number) == keys;
}

} // namespace

void HeadwordIndex::Texts::reserve(std::size_t count)
{
    std::size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    slots.assign(size, Slot{});
}

template <typename Matches>
std::int32_t HeadwordIndex::Texts::find(std::uint32_t hash, const Matches &matches) const
{
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = hash & mask; slots[at].text >= 0; at = (at + 1) & mask) {
        const std::int32_t text = slots[at].text;
        if (slots[at].hash == hash && matches(shownBy[std::size_t(text)], word[std::size_t(text)]))
            return text;
    }
    return -1;
}

std::int32_t HeadwordIndex::Texts::add(std::uint32_t hash, std::int32_t row,
                                       std::uint16_t wordOfRow)
{
    const std::size_t mask = slots.size() - 1;
    std::size_t at = hash & mask;
    while (slots[at].text >= 0)
        at = (at + 1) & mask;
    const auto text = std::int32_t(shownBy.size());
    slots[at] = {hash, text};
    shownBy.push_back(row);
    word.push_back(wordOfRow);
    return text;
}

std::span<const std::int32_t> HeadwordIndex::Texts::rowsOf(std::int32_t text) const
{
    if (text < 0)
        return {};
    const std::size_t t = std::size_t(text);
    return std::span<const std::int32_t>(rows).subspan(start[t], start[t + 1] - start[t]);
}

void HeadwordIndex::gather(Texts &texts, std::vector<std::pair<std::int32_t, std::int32_t>> &pairs)
{
    // Added in the table's order, so a stable sort by text keeps each text's rows in order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    texts.start.assign(texts.shownBy.size() + 1, 0);
    texts.rows.clear();
    texts.rows.reserve(pairs.size());
    for (const auto &[text, row] : pairs) {
        // A word twice in one headword gives its row once.
        if (texts.rows.size() > texts.start[std::size_t(text)] && texts.rows.back() == row)
            continue;
        texts.rows.push_back(row);
        texts.start[std::size_t(text) + 1] = std::uint32_t(texts.rows.size());
    }
    // Texts without rows of their own (none here) and the ends of the rest.
    for (std::size_t t = 1; t < texts.start.size(); ++t)
        texts.start[t] = std::max(texts.start[t], texts.start[t - 1]);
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
    std::vector<std::pair<std::int32_t, std::int32_t>> folded, phrases;
    // The words of the headwords of several words, their keys one after another.
    struct PhraseWord {
        std::uint32_t hash;
        std::int32_t row;
        std::uint16_t word;
        std::uint32_t at, size; // in wordKeys
    };
    std::vector<PhraseWord> phraseWords;
    std::u16string wordKeys;
    for (std::ptrdiff_t row = 0; row < table.count(); ++row) {
        const auto r = std::int32_t(row);
        table.keysOf(row, keys);
        const std::uint32_t hash = hashOf(keys);
        // Rows of one headword follow each other; the first is the one to select.
        const auto sameKeys = [&](std::int32_t shown, std::uint16_t) {
            return table.hasKeys(shown, keys);
        };
        if (m_rows.find(hash, sameKeys) >= 0)
            continue;
        m_rows.add(hash, r, 0);
        std::uint16_t number = 0;
        forEachPhraseWord(keys, [&](std::u16string_view word) {
            if (number == UINT16_MAX)
                return;
            phraseWords.push_back({hashOf(word), r, number++, std::uint32_t(wordKeys.size()),
                                   std::uint32_t(word.size())});
            wordKeys += word;
        });
        foldCollationKeys(keys);
        const std::uint32_t foldedHash = hashOf(keys);
        const auto sameFolded = [&](std::int32_t shown, std::uint16_t) {
            return table.hasKeys(shown, keys, true);
        };
        std::int32_t text = m_folded.find(foldedHash, sameFolded);
        if (text < 0)
            text = m_folded.add(foldedHash, r, 0);
        folded.emplace_back(text, r);
    }
    // The exact texts are their own rows.
    m_rows.start.resize(m_rows.shownBy.size() + 1);
    for (std::size_t t = 0; t < m_rows.start.size(); ++t)
        m_rows.start[t] = std::uint32_t(t);
    m_rows.rows = m_rows.shownBy;
    gather(m_folded, folded);
    m_phraseWords.reserve(phraseWords.size());
    std::vector<std::uint32_t> firstOf; // per text, its first phrase word
    const auto keysOfWord = [&](const PhraseWord &p) {
        return std::u16string_view(wordKeys).substr(p.at, p.size);
    };
    for (std::uint32_t i = 0; i < phraseWords.size(); ++i) {
        const PhraseWord &p = phraseWords[i];
        std::int32_t text = -1;
        const std::size_t mask = m_phraseWords.slots.size() - 1;
        for (std::size_t at = p.hash & mask; m_phraseWords.slots[at].text >= 0;
             at = (at + 1) & mask) {
            const Slot &slot = m_phraseWords.slots[at];
            if (slot.hash == p.hash &&
                keysOfWord(phraseWords[firstOf[std::size_t(slot.text)]]) == keysOfWord(p)) {
                text = slot.text;
                break;
            }
        }
        if (text < 0) {
            text = m_phraseWords.add(p.hash, p.row, p.word);
            firstOf.push_back(i);
        }
        phrases.emplace_back(text, p.row);
    }
    gather(m_phraseWords, phrases);
}

std::ptrdiff_t HeadwordIndex::row(std::u16string_view word) const
{
    if (word.empty())
        return -1;
    const std::u16string &keys = keysOf(word);
    const std::int32_t text = m_rows.find(
        hashOf(keys), [&](std::int32_t r, std::uint16_t) { return m_table.hasKeys(r, keys); });
    return text < 0 ? -1 : m_rows.shownBy[std::size_t(text)];
}

std::ptrdiff_t HeadwordIndex::row(std::string_view utf8Word) const
{
    thread_local std::u16string word;
    utf8ToUnits(utf8Word, word);
    return row(std::u16string_view(word));
}

std::span<const std::int32_t> HeadwordIndex::foldedRows(std::u16string_view word) const
{
    if (word.empty())
        return {};
    const std::u16string &keys = keysOf(word, true);
    return m_folded.rowsOf(m_folded.find(hashOf(keys), [&](std::int32_t r, std::uint16_t) {
        return m_table.hasKeys(r, keys, true);
    }));
}

std::span<const std::int32_t> HeadwordIndex::phraseRows(std::u16string_view word) const
{
    if (word.empty())
        return {};
    const std::u16string &keys = keysOf(word);
    return m_phraseWords.rowsOf(
        m_phraseWords.find(hashOf(keys), [&](std::int32_t r, std::uint16_t n) {
            return phraseWordIs(m_table, r, n, keys);
        }));
}
