#include "collation.h"

#include <algorithm>
#include <array>
#include <iterator>

constexpr char16_t diacriticLetters[] =
    u"ĄąĆćĈĉĘęĜĝĤĥŁłŃńÓóŚśŜŝŬŭŹźÀÁÂÃÄÅÆàáâãäåæĀāĂăαβÇçČčΧχÈÉÊËÐèéêëðĒēĔĕĖėĚěεηγÌÍÎÏìíîïĨĩĪī"
    u"ĬĭĴĵÑñŅņŇňÒÔÕÖØòôõöøŌōŎŏŐőŒœΩωŔŕŖŗŘřρßŞşŠšΣσÙÚÛÜùúûüŨũŪūŮůŰűŲųυÝýŸÿŶŷ";
constexpr char16_t baseLetters[] =
    u"AACCCCEEGGHHLLNNOOSSSSUUZZAAAAAAAAAAAAAAAAAAABCCCCCCEEEEEEEEEEEEEEEEEEEEGIIIIIIIIIIIIIIJJ"
    u"NNNNNNOOOOOOOOOOOOOOOOOOOORRRRRRRSSSSSSSUUUUUUUUUUUUUUUUUUUYYYYYY";

static_assert(std::size(diacriticLetters) == collationTableSize + 1);
static_assert(std::size(baseLetters) == collationTableSize + 1);

namespace {

constexpr char16_t letterKey(char16_t capital)
{
    return char16_t(1000 + 4 * (capital - u'A'));
}

// The key of every code unit, worked out from the rules and the two tables by the compiler:
// a one-shot lookup reads it from the program's image instead of building it.
using KeyTable = std::array<char16_t, 0x10000>;

constexpr KeyTable buildKeyTable()
{
    KeyTable table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = char16_t(c);
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        table[c] = letterKey(c);
        table[c + 32] = letterKey(c);
    }
    table[0x017B] = 1102; // Ż
    table[0x017C] = 1102; // ż
    for (int i = 0; i < collationTableSize; ++i)
        table[diacriticLetters[i]] = char16_t(letterKey(baseLetters[i]) + 1);
    return table;
}

constexpr KeyTable keyTable = buildKeyTable();

static_assert(keyTable[u'a'] == keyTable[u'A'] && keyTable[u'ą'] == keyTable[u'a'] + 1);

} // namespace

const char16_t *collationKeyTable()
{
    return keyTable.data();
}

char16_t collationKey(char16_t c)
{
    return keyTable[c];
}

void toCollationKeys(std::u16string_view text, std::u16string &keys)
{
    keys.resize(text.size());
    char16_t *out = keys.data();
    for (char16_t c : text)
        *out++ = keyTable[c];
}

int compareKeys(std::u16string_view a, std::u16string_view b)
{
    const auto n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
