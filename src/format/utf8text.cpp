#include "utf8text.h"

bool utf8ToUtf16(std::string_view text, std::u16string &out)
{
    // A UTF-8 text never has more UTF-16 units than bytes.
    out.resize(text.size());
    char16_t *to = out.data();
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p != end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) {
            *to++ = char16_t(lead);
            continue;
        }
        int more = 0;
        char32_t c = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, c = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i) {
            const unsigned char next = *p++;
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c < 0x10000) {
            *to++ = char16_t(c);
        } else {
            c -= 0x10000;
            *to++ = char16_t(0xD800 + (c >> 10));
            *to++ = char16_t(0xDC00 + (c & 0x3FF));
        }
    }
    out.resize(std::size_t(to - out.data()));
    return true;
}
