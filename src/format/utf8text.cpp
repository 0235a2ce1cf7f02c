#include "utf8text.h"

#include <cstdint>
#include <cstring>

char16_t *utf8ToUtf16(std::string_view text, char16_t *to)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p != end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            // Runs of ASCII, the bulk of dictionary text, eight bytes at a time.
            while (end - p >= 8) {
                std::uint64_t eight;
                std::memcpy(&eight, p, 8);
                if (eight & 0x8080808080808080u)
                    break;
                for (int i = 0; i < 8; ++i)
                    to[i] = char16_t(p[i]);
                p += 8;
                to += 8;
            }
            while (p != end && *p < 0x80)
                *to++ = char16_t(*p++);
            continue;
        }
        ++p;
        // Two bytes (the Polish and Esperanto letters) first; C0 and C1 would be overlong.
        if (lead >= 0xC2 && lead < 0xE0) {
            if (p == end || (*p & 0xC0) != 0x80)
                return nullptr;
            *to++ = char16_t(((lead & 0x1F) << 6) | (*p++ & 0x3F));
            continue;
        }
        int more = 0;
        char32_t c = 0;
        char32_t least = 0;
        if ((lead & 0xF0) == 0xE0) {
            more = 2, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, c = lead & 0x07, least = 0x10000;
        } else {
            return nullptr;
        }
        if (end - p < more)
            return nullptr;
        for (int i = 0; i < more; ++i) {
            const unsigned char next = *p++;
            if ((next & 0xC0) != 0x80)
                return nullptr;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return nullptr;
        if (c < 0x10000) {
            *to++ = char16_t(c);
        } else {
            c -= 0x10000;
            *to++ = char16_t(0xD800 + (c >> 10));
            *to++ = char16_t(0xDC00 + (c & 0x3FF));
        }
    }
    return to;
}

bool utf8ToUtf16(std::string_view text, std::u16string &out)
{
    // A UTF-8 text never has more UTF-16 units than bytes.
    out.resize(text.size());
    char16_t *const end = utf8ToUtf16(text, out.data());
    if (!end)
        return false;
    out.resize(std::size_t(end - out.data()));
    return true;
}
