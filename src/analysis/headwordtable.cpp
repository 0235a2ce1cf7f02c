/*
 * Reads headwords as a stream of UTF-16 code units, whichever encoding the table holds, and copies
 * or compares them unit by unit. The methods of HeadwordTable hand a callback to visit, which
 * wraps the row's text in one of two readers with the same size and next, so each comparison is
 * written once. A unit gives exactly one collation key, so positions in the keys and in the
 * headword agree. The free functions at the end convert whole strings, with the same UTF-8 reader
 * doing the decoding.
 */
#include "headwordtable.h"

#include "format/collation.h"

namespace {

// The letters' keys run from A's 1000 to Ż's 1102, four to a base letter.
constexpr char16_t firstLetterKey = 1000;
// One past Ż's 1102, to close the last group of four (1100 to 1103): 26 base letters of four keys
// each.
constexpr char16_t lastLetterKey = 1103;

// The UTF-16 code units of UTF-8 bytes, one at a time; an ill-formed sequence gives U+FFFD.
class Utf8Units {
public:
    explicit Utf8Units(std::string_view text)
        : m_at(reinterpret_cast<const unsigned char *>(text.data())), m_end(m_at + text.size())
    {
    }
    // At least the number of units left.
    std::size_t size() const { return std::size_t(m_end - m_at) + (m_pending ? 1 : 0); }
    bool next(char16_t &unit)
    {
        // The second half of a surrogate pair waits here from the call before. Zero can mark
        // "nothing waiting" because a low surrogate is at least 0xDC00.
        if (m_pending) {
            unit = m_pending;
            m_pending = 0;
            return true;
        }
        if (m_at == m_end)
            return false;
        const unsigned lead = *m_at++;
        if (lead < 0x80) {
            unit = char16_t(lead);
            return true;
        }
        const int more = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        char32_t code = lead & (0x3F >> more);
        for (int i = 0; i < more; ++i) {
            // The byte that breaks the sequence is not consumed, so it is read afresh as a lead
            // byte: C4 41 gives U+FFFD and then `A`.
            if (m_at == m_end || (*m_at & 0xC0) != 0x80) {
                unit = 0xFFFD;
                return true;
            }
            code = code << 6 | (*m_at++ & 0x3F);
        }
        // Overlong forms and encoded surrogates are refused only after their bytes are consumed,
        // so E0 80 80 gives a single U+FFFD. Two-byte forms need no such test, as a lead from 0xC2
        // up already means a code of at least 0x80.
        if (more < 0 || (more == 2 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) ||
            (more == 3 && (code < 0x10000 || code > 0x10FFFF))) {
            unit = 0xFFFD;
        } else if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: the upper bits 0x3D give D83D now, the
            // lower ten bits 0x200 give DE00 on the next call.
            unit = char16_t(0xD800 + ((code - 0x10000) >> 10));
            m_pending = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit = char16_t(code);
        }
        return true;
    }

private:
    const unsigned char *m_at, *m_end;
    char16_t m_pending = 0;
};

class Utf16Units {
public:
    explicit Utf16Units(std::u16string_view text) : m_text(text) {}
    std::size_t size() const { return m_text.size() - m_at; }
    bool next(char16_t &unit)
    {
        if (m_at == m_text.size())
            return false;
        unit = m_text[m_at++];
        return true;
    }

private:
    std::u16string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

char16_t foldedCollationKey(char16_t key)
{
    // The integer division drops the place within the group of four: 1102 is 102 past the start,
    // 102 / 4 * 4 is 100, and the result is 1100. Keys outside the letters pass unchanged.
    return key >= firstLetterKey && key <= lastLetterKey
               ? char16_t(firstLetterKey + (key - firstLetterKey) / 4 * 4)
               : key;
}

void foldCollationKeys(std::u16string &keys)
{
    for (char16_t &key : keys)
        key = foldedCollationKey(key);
}

// The constructor used decides which of the two function pointers is set, and so which reader is
// made. `row` is passed on unchecked. The callback is compiled for both readers and must return
// the same type for each, since the return type is deduced from both.
template <typename Visit>
auto HeadwordTable::visit(std::ptrdiff_t row, const Visit &visitUnits) const
{
    if (m_utf8) {
        Utf8Units units(m_utf8(m_source, m_side, row));
        return visitUnits(units);
    }
    Utf16Units units(m_utf16(m_source, m_side, row));
    return visitUnits(units);
}

void HeadwordTable::headword(std::ptrdiff_t row, std::u16string &out) const
{
    visit(row, [&](auto &units) {
        // size() is an upper bound, as a UTF-8 character takes at least as many bytes as it gives
        // units (`ą`: two bytes, one unit). The loop can therefore write without checks, and the
        // string is cut to the true length afterwards.
        out.resize(units.size());
        char16_t *to = out.data();
        for (char16_t unit; units.next(unit);)
            *to++ = unit;
        out.resize(std::size_t(to - out.data()));
    });
}

void HeadwordTable::keysOf(std::ptrdiff_t row, std::u16string &keys, bool folded) const
{
    const char16_t *table = collationKeyTable();
    visit(row, [&](auto &units) {
        // No more units than the text has bytes or units.
        keys.resize(units.size());
        char16_t *out = keys.data();
        for (char16_t unit; units.next(unit);)
            *out++ = folded ? foldedCollationKey(table[unit]) : table[unit];
        keys.resize(std::size_t(out - keys.data()));
    });
}

bool HeadwordTable::hasKeys(std::ptrdiff_t row, std::u16string_view keys, bool folded) const
{
    const char16_t *table = collationKeyTable();
    return visit(row, [&](auto &units) {
        std::size_t i = 0;
        for (char16_t unit; units.next(unit); ++i) {
            const char16_t key = folded ? foldedCollationKey(table[unit]) : table[unit];
            // Reaching the end of `keys` with a unit in hand means the headword is longer; the
            // test after the loop catches one that is shorter.
            if (i == keys.size() || key != keys[i])
                return false;
        }
        return i == keys.size();
    });
}

int HeadwordTable::orderOfCutKeys(std::ptrdiff_t row, std::u16string_view keys) const
{
    const char16_t *table = collationKeyTable();
    return visit(row, [&](auto &units) {
        std::size_t i = 0;
        // The length test comes first, so nothing past the cut is read. Keys of `lat` give 0
        // against `lato`, and 1 against `la`, whose keys run out; -1 means that `keys` sort before
        // the row.
        for (char16_t unit; i < keys.size() && units.next(unit); ++i) {
            const char16_t key = table[unit];
            if (key != keys[i])
                return keys[i] < key ? -1 : 1;
        }
        // The row's keys ran out first: the shorter sorts first.
        return i < keys.size() ? 1 : 0;
    });
}

bool HeadwordTable::isWrittenAs(std::ptrdiff_t row, std::u16string_view text) const
{
    return visit(row, [&](auto &units) {
        std::size_t i = 0;
        for (char16_t unit; units.next(unit); ++i) {
            if (i == text.size() || unit != text[i])
                return false;
        }
        return i == text.size();
    });
}

char16_t HeadwordTable::firstUnit(std::ptrdiff_t row) const
{
    return visit(row, [](auto &units) {
        char16_t unit = 0;
        return units.next(unit) ? unit : char16_t(0);
    });
}

std::string_view HeadwordTable::utf8Headword(std::ptrdiff_t row, std::string &buffer) const
{
    // In this case `buffer` stays untouched; otherwise the view returned points into it, so
    // callers must keep the buffer alive and unchanged while they use the result.
    if (m_utf8)
        return m_utf8(m_source, m_side, row);
    buffer.clear();
    appendUtf8(m_utf16(m_source, m_side, row), buffer);
    return buffer;
}

void appendUtf8(std::u16string_view text, std::string &out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code < 0xE000) {
            // Only a high surrogate directly followed by a low one is joined; the ++i then steps
            // over the low half, which the loop would otherwise take for a lone one.
            if (code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] < 0xE000)
                code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
            else
                code = u'?'; // as Qt writes one
        }
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            // `ą` (U+0105) comes here: 0x105 >> 6 is 4, giving C4, and the low six bits, 5, give
            // 85.
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    // A first guess that fits ASCII exactly; other text makes the string grow.
    out.reserve(text.size());
    appendUtf8(text, out);
    return out;
}

void utf8ToUnits(std::string_view text, std::u16string &out)
{
    Utf8Units units(text);
    out.resize(units.size());
    char16_t *to = out.data();
    for (char16_t unit; units.next(unit);)
        *to++ = unit;
    out.resize(std::size_t(to - out.data()));
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    utf8ToUnits(text, out);
    return out;
}
