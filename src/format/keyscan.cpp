#include "keyscan.h"

#include "collation.h"

#include <limits>

namespace keyscan_detail {
#if defined(TREMVIK_AVX2)
const bool hasWideSearch = __builtin_cpu_supports("avx2");
#else
const bool hasWideSearch = false;
KeyOffset findInKeyBytesWide(std::string_view keys, std::string_view phrase, KeyOffset from)
{
    const std::size_t at = keys.find(phrase, std::size_t(from));
    return at == std::string_view::npos ? -1 : KeyOffset(at);
}
#endif
} // namespace keyscan_detail

namespace {

constexpr KeyOffset NoHit = std::numeric_limits<KeyOffset>::max();

// The keys of the blank-separated pieces of `text`.
std::vector<std::u16string> splitPhrases(std::u16string_view text)
{
    std::vector<std::u16string> phrases;
    std::size_t start = std::u16string_view::npos; // start of the open piece
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i] == u' ';
        if (blank && start != std::u16string_view::npos) {
            phrases.emplace_back();
            toCollationKeys(text.substr(start, i - start), phrases.back());
            start = std::u16string_view::npos;
        } else if (!blank && start == std::u16string_view::npos) {
            start = i;
        }
    }
    return phrases;
}

} // namespace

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

bool keyPhrasesFor(std::u16string_view fieldText, bool shift, bool ctrl, bool alt,
                   KeyPhrases &query)
{
    std::size_t begin = 0, end = fieldText.size();
    while (begin < end && fieldText[begin] <= 32)
        ++begin;
    while (end > begin && fieldText[end - 1] <= 32)
        --end;
    if (begin == end)
        return false;
    const std::u16string_view trimmed = fieldText.substr(begin, end - begin);
    query.mode = searchModeFor(shift, ctrl, alt);
    query.phrases.clear();
    if (query.mode == SearchMode::wholeText) {
        query.phrases.emplace_back();
        toCollationKeys(trimmed, query.phrases.back());
    } else {
        query.phrases = splitPhrases(trimmed);
    }
    return true;
}

bool scansKeyTexts(std::span<const std::u16string_view> phrases)
{
    return std::none_of(phrases.begin(), phrases.end(), [](std::u16string_view p) {
        return p.find(EntryKeySeparator) != std::u16string_view::npos;
    });
}

namespace {

std::vector<std::string> phraseBytes(std::span<const std::u16string_view> phrases)
{
    std::vector<std::string> bytes(phrases.size());
    for (std::size_t i = 0; i < phrases.size(); ++i)
        appendSearchKeyBytes(phrases[i], bytes[i]);
    return bytes;
}

} // namespace

ForwardKeyScan::ForwardKeyScan(SearchMode mode, std::span<const std::u16string_view> phrases,
                               const KeyTextsView &texts, KeyOffset firstRow)
    : m_texts(texts), m_mode(mode), m_phrases(phraseBytes(phrases)),
      m_row(std::max<KeyOffset>(firstRow, 0)), m_hits(phrases.size(), -1)
{
}

KeyOffset ForwardKeyScan::next()
{
    const KeyOffset count = m_texts.count();
    while (m_row < count) {
        KeyOffset lowest = count, highest = -1;
        for (std::size_t i = 0; i < m_hits.size(); ++i) {
            const KeyOffset row = hitRow(i);
            lowest = std::min(lowest, row);
            highest = std::max(highest, row);
        }
        switch (m_mode) {
        case SearchMode::wholeText:
        case SearchMode::anyPhrase:
            m_row = lowest + 1;
            return lowest < count ? lowest : -1;
        case SearchMode::allPhrases:
            if (highest >= count) {
                m_row = count;
                return -1;
            }
            if (lowest == highest) {
                m_row = highest + 1;
                return highest;
            }
            m_row = highest; // no row before it holds every phrase
            break;
        case SearchMode::noPhrase:
            if (m_row < lowest)
                return m_row++;
            ++m_row;
            break;
        }
    }
    return -1;
}

KeyOffset ForwardKeyScan::hitRow(std::size_t i)
{
    const KeyOffset start = m_texts.start(m_row);
    if (m_hits[i] < start && m_hits[i] != NoHit)
        m_hits[i] = m_texts.find(m_phrases[i], start);
    if (m_hits[i] < 0)
        m_hits[i] = NoHit;
    if (m_hits[i] == NoHit)
        return m_texts.count();
    // Most hits of a frequent phrase lie in the row at hand; skip the bisection then.
    if (m_hits[i] < m_texts.start(m_row + 1))
        return m_row;
    return m_texts.entryAtFrom(m_hits[i], m_row);
}

// The same walk downwards from a row, with each phrase's last occurrence that ends within
// the rows still to be visited.
KeyOffset lastMatchInKeys(SearchMode mode, std::span<const std::u16string_view> phrases,
                          const KeyTextsView &texts, KeyOffset row)
{
    // Keys from a file are checked whole before a backward scan: it reads them from the end.
    const std::string_view keys = texts.keys;
    const std::vector<std::string> bytes = phraseBytes(phrases);
    std::vector<KeyOffset> hits(phrases.size(), KeyOffset(keys.size()));
    const auto hitRow = [&](std::size_t i) -> KeyOffset {
        const std::string_view phrase = bytes[i];
        const KeyOffset limit = texts.start(row + 1) - 1 - KeyOffset(phrase.size());
        if (hits[i] > limit) {
            const std::size_t at =
                limit < 0 ? std::string_view::npos : keys.rfind(phrase, std::size_t(limit));
            hits[i] = at == std::string_view::npos ? -1 : KeyOffset(at);
        }
        if (hits[i] < 0)
            return -1;
        if (hits[i] >= texts.start(row))
            return row;
        return texts.entryAt(hits[i]);
    };
    while (row >= 0) {
        KeyOffset lowest = row + 1, highest = -1;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const KeyOffset r = hitRow(i);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        switch (mode) {
        case SearchMode::wholeText:
        case SearchMode::anyPhrase:
            return highest;
        case SearchMode::allPhrases:
            if (lowest < 0 || lowest == highest)
                return lowest;
            row = lowest; // no row after it holds every phrase
            break;
        case SearchMode::noPhrase:
            if (row > highest)
                return row;
            --row;
            break;
        }
    }
    return -1;
}
