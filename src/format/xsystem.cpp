#include "xsystem.h"

const char16_t *const xSystemPairs[18] = {u"Cx", u"CX", u"cx", u"Gx", u"GX", u"gx",
                                          u"Hx", u"HX", u"hx", u"Jx", u"JX", u"jx",
                                          u"Sx", u"SX", u"sx", u"Ux", u"UX", u"ux"};
const char16_t xSystemLetters[18] = {u'Ĉ', u'Ĉ', u'ĉ', u'Ĝ', u'Ĝ', u'ĝ', u'Ĥ', u'Ĥ', u'ĥ',
                                     u'Ĵ', u'Ĵ', u'ĵ', u'Ŝ', u'Ŝ', u'ŝ', u'Ŭ', u'Ŭ', u'ŭ'};

std::u16string convertXSystem(std::u16string text)
{
    // One pass; after a replacement the next test starts at the letter after it, so
    // "uxx" becomes "ŭx".
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        for (int p = 0; p < 18; ++p) {
            if (text[i] == xSystemPairs[p][0] && text[i + 1] == xSystemPairs[p][1]) {
                text[i] = xSystemLetters[p];
                text.erase(i + 1, 1);
                break;
            }
        }
    }
    return text;
}
