#include "qtcollation.h"

void qtToCollationKeys(QString &text)
{
    const char16_t *const table = collationKeyTable();
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    for (char16_t *p = begin + text.size(); p != begin;) {
        --p;
        *p = table[*p];
    }
}

void qtToCollationKeys(QStringView text, QString &keys)
{
    const char16_t *const table = collationKeyTable();
    keys.resize(text.size());
    char16_t *out = reinterpret_cast<char16_t *>(keys.data());
    for (const char16_t *p = text.utf16(), *end = p + text.size(); p != end; ++p)
        *out++ = table[*p];
}
