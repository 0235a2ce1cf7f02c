#include "esperantospelling.h"

namespace {

// The hatted letter an h-system pair stands for, 0 for none.
char16_t hSystemLetter(char16_t first, char16_t second)
{
    if (second != u'h' && second != u'H')
        return 0;
    switch (first) {
    case u'c':
        return u'ĉ';
    case u'C':
        return u'Ĉ';
    case u'g':
        return u'ĝ';
    case u'G':
        return u'Ĝ';
    case u'h':
        return u'ĥ';
    case u'H':
        return u'Ĥ';
    case u'j':
        return u'ĵ';
    case u'J':
        return u'Ĵ';
    case u's':
        return u'ŝ';
    case u'S':
        return u'Ŝ';
    default:
        return 0;
    }
}

} // namespace

char16_t esperantoLower(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char16_t(c + 32);
    switch (c) {
    case u'Ĉ':
        return u'ĉ';
    case u'Ĝ':
        return u'ĝ';
    case u'Ĥ':
        return u'ĥ';
    case u'Ĵ':
        return u'ĵ';
    case u'Ŝ':
        return u'ŝ';
    case u'Ŭ':
        return u'ŭ';
    default:
        return c;
    }
}

std::u16string esperantoLowerCase(std::u16string_view word)
{
    std::u16string lowered(word);
    for (char16_t &c : lowered)
        c = esperantoLower(c);
    return lowered;
}

std::u16string esperantoWithoutHats(std::u16string_view word)
{
    std::u16string plain = esperantoLowerCase(word);
    for (char16_t &c : plain) {
        switch (c) {
        case u'ĉ':
            c = u'c';
            break;
        case u'ĝ':
            c = u'g';
            break;
        case u'ĥ':
            c = u'h';
            break;
        case u'ĵ':
            c = u'j';
            break;
        case u'ŝ':
            c = u's';
            break;
        case u'ŭ':
            c = u'u';
            break;
        default:
            break;
        }
    }
    return plain;
}

std::u16string esperantoFromHSystem(std::u16string_view word)
{
    std::u16string converted;
    converted.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char16_t next = i + 1 < word.size() ? word[i + 1] : u'\0';
        if (const char16_t letter = hSystemLetter(word[i], next)) {
            converted.push_back(letter);
            ++i;
        } else if ((next == u'u' || next == u'U') &&
                   (esperantoLower(word[i]) == u'a' || esperantoLower(word[i]) == u'e')) {
            // au and eu are diphthongs; the vowel after them begins a syllable of its own.
            const char16_t after = i + 2 < word.size() ? esperantoLower(word[i + 2]) : u'\0';
            const bool vowel =
                after == u'a' || after == u'e' || after == u'i' || after == u'o' || after == u'u';
            converted.push_back(word[i]);
            if (!vowel) {
                converted.push_back(next == u'u' ? u'ŭ' : u'Ŭ');
                ++i;
            }
        } else {
            converted.push_back(word[i]);
        }
    }
    return converted;
}

std::u16string esperantoHSystemWithoutHats(std::u16string_view word)
{
    return esperantoWithoutHats(esperantoFromHSystem(word));
}
