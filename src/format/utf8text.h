#pragma once

#include <string>
#include <string_view>

// Decodes UTF-8 into UTF-16 in `out` (reusing its buffer). False for bytes that are not
// well-formed UTF-8 (overlong forms, surrogates, values past U+10FFFF, cut sequences); `out`
// is then unspecified.
bool utf8ToUtf16(std::string_view text, std::u16string &out);

// The same into `to`, which has room for text.size() units; gives the end of what was
// written, or nullptr for bytes that are not well-formed UTF-8.
char16_t *utf8ToUtf16(std::string_view text, char16_t *to);
