#include "collation.h"

#include "utf8text.h"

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

namespace {

// The keys of ASCII letters belong to no character (letters have keys from 1000 up), so
// their bytes go to the letters' keys: a base letter's key to its small letter, the key of
// a letter with a diacritic to its capital, and ż's own key (Z's plus two) to U+0001's.
constexpr char16_t compactCode(char16_t key)
{
    if (key >= 1000 && key < 1104) {
        const int i = (key - 1000) / 4, variant = (key - 1000) % 4;
        if (variant == 0)
            return char16_t(u'a' + i);
        if (variant == 1)
            return char16_t(u'A' + i);
        if (key == 1102)
            return 1;
        return key;
    }
    if ((key >= u'a' && key <= u'z'))
        return char16_t(1000 + 4 * (key - u'a'));
    if ((key >= u'A' && key <= u'Z'))
        return char16_t(1001 + 4 * (key - u'A'));
    if (key == 1)
        return 1102;
    return key;
}

// As UTF-8 writes a code point of the same value (surrogate values included): so no
// key's bytes lie inside another's.
constexpr std::uint32_t encodedCode(char16_t code)
{
    if (code < 0x80)
        return code | 1u << 24;
    if (code < 0x800)
        return (0xC0u | (code >> 6)) | (0x80u | (code & 0x3F)) << 8 | 2u << 24;
    return (0xE0u | (code >> 12)) | (0x80u | ((code >> 6) & 0x3F)) << 8 |
           (0x80u | (code & 0x3F)) << 16 | 3u << 24;
}

using ByteTable = std::array<std::uint32_t, 0x10000>;

constexpr ByteTable buildByteTable()
{
    ByteTable table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = encodedCode(compactCode(keyTable[c]));
    return table;
}

constexpr ByteTable byteTable = buildByteTable();

constexpr bool compactCodesArePermutation()
{
    for (unsigned k = 0; k < 0x10000; ++k) {
        if (compactCode(compactCode(char16_t(k))) != k)
            return false;
    }
    return true;
}
static_assert(compactCodesArePermutation(), "every key has bytes of its own");
static_assert(byteTable[u'k'] == (u'k' | 1u << 24) && byteTable[u'Ł'] == (u'L' | 1u << 24) &&
              byteTable[u'ż'] == (1u | 1u << 24) && byteTable[0] == 1u << 24);

} // namespace

std::uint32_t searchKeyBytesOfKey(char16_t key)
{
    return encodedCode(compactCode(key));
}

const std::uint32_t *searchKeyByteTable()
{
    return byteTable.data();
}

void appendSearchKeyBytes(std::u16string_view keys, std::string &out)
{
    for (char16_t key : keys) {
        const std::uint32_t bytes = searchKeyBytesOfKey(key);
        for (std::uint32_t i = 0; i < bytes >> 24; ++i)
            out.push_back(char((bytes >> (8 * i)) & 0xFF));
    }
}

bool appendSearchKeysOfUtf8(std::string_view text, std::string &out)
{
    const std::size_t at = out.size();
    // At most three bytes a code unit, and a UTF-8 character has at least as many bytes as
    // code units; one byte more for the last write.
    out.resize(at + 3 * text.size() + 1);
    char *to = out.data() + at;
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p != end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            // One byte, but for U+0001, which gave its byte to ż.
            const std::uint32_t bytes = byteTable[lead];
            std::memcpy(to, &bytes, 4);
            to += bytes >> 24;
            ++p;
            continue;
        }
        char16_t units[2];
        int count = 1;
        if (lead >= 0xC2 && lead < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            units[0] = char16_t(((lead & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else {
            // Longer sequences are rare: the shared decoder takes them (and refuses what is
            // not UTF-8).
            const int length = (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
            if (length == 0 || end - p < length)
                return false;
            const char16_t *last = utf8ToUtf16(
                std::string_view(reinterpret_cast<const char *>(p), std::size_t(length)), units);
            if (!last)
                return false;
            count = int(last - units);
            p += length;
        }
        to = putSearchKeys(std::u16string_view(units, std::size_t(count)), to, byteTable.data());
    }
    out.resize(std::size_t(to - out.data()));
    return true;
}
