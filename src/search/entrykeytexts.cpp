#include "entrykeytexts.h"

#include "dict/collation.h"
#include "format/entrytext.h"

#include <algorithm>

namespace {

// The three texts of an entry, fetched once: the line stores are read at scattered places.
struct EntryParts {
    QStringView head, trans, comment;
    bool commented;

    EntryParts(const Dictionary &d, Side side, qsizetype row)
        : head(d.headword(side, row)), trans(d.translation(side, row)),
          comment(d.comment(side, row)), commented(d.hasComment(side, row))
    {
    }
    qsizetype keyLength() const
    {
        using Marks = EntryTextMarks<std::u16string>;
        return head.size() + qsizetype(Marks::colon.size()) + trans.size() +
               (commented ? qsizetype(Marks::open.size()) + comment.size() +
                                qsizetype(Marks::close.size())
                          : 0);
    }
};

// Copies `text` converted to keys to `out` and returns the end of what it wrote.
char16_t *putKeys(char16_t *out, QStringView text, const char16_t *table)
{
    for (const char16_t *p = text.utf16(), *end = p + text.size(); p != end; ++p)
        *out++ = table[*p];
    return out;
}

// Writes the keys of an entry's display text: the marks between its parts (the display
// text's own) are their own keys.
char16_t *putEntryKeys(char16_t *out, const EntryParts &parts)
{
    using Marks = EntryTextMarks<std::u16string>;
    const char16_t *table = collationKeyTable();
    out = putKeys(out, parts.head, table);
    out = std::copy(Marks::colon.begin(), Marks::colon.end(), out);
    out = putKeys(out, parts.trans, table);
    if (parts.commented) {
        out = std::copy(Marks::open.begin(), Marks::open.end(), out);
        out = putKeys(out, parts.comment, table);
        out = std::copy(Marks::close.begin(), Marks::close.end(), out);
    }
    return out;
}

} // namespace

void entryKeysInto(const Dictionary &dictionary, Side side, qsizetype row, QString &keys)
{
    const EntryParts parts(dictionary, side, row);
    const qsizetype length = parts.keyLength();
    if (keys.capacity() < length)
        keys.reserve(std::max(length, 2 * keys.capacity()));
    keys.resize(length);
    putEntryKeys(reinterpret_cast<char16_t *>(keys.data()), parts);
}

EntryKeyTexts buildEntryKeyTexts(const Dictionary &dictionary, Side side,
                                 const std::atomic<bool> *cancelled)
{
    EntryKeyTexts texts;
    const qsizetype count = dictionary.entryCount(side);
    texts.starts.resize(std::size_t(count) + 1);
    qsizetype total = 0;
    for (qsizetype row = 0; row < count; ++row) {
        texts.starts[std::size_t(row)] = total;
        total += EntryParts(dictionary, side, row).keyLength() + 1;
    }
    texts.starts[std::size_t(count)] = total;
    texts.keys = QString(total, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(texts.keys.data());
    for (qsizetype row = 0; row < count; ++row) {
        if (cancelled && row % 4096 == 0 && cancelled->load(std::memory_order_relaxed))
            return {};
        out = putEntryKeys(out, EntryParts(dictionary, side, row));
        *out++ = EntryKeySeparator;
    }
    return texts;
}
