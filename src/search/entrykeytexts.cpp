#include "entrykeytexts.h"

#include "dict/qtcollation.h"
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
    // Grows at least twofold, from 40 to 80 for a need of 50, so a buffer reused over many rows is
    // seldom reallocated.
    if (keys.capacity() < length)
        keys.reserve(std::max(length, 2 * keys.capacity()));
    keys.resize(length);
    putEntryKeys(reinterpret_cast<char16_t *>(keys.data()), parts);
}

EntryKeyTexts buildEntryKeyTexts(const Dictionary &dictionary, Side side,
                                 const std::atomic<bool> *cancelled)
{
    using Marks = EntryTextMarks<std::string>;
    EntryKeyTexts texts;
    const qsizetype count = dictionary.entryCount(side);
    std::uint64_t units = 0;
    for (qsizetype row = 0; row < count; ++row)
        units += std::uint64_t(EntryParts(dictionary, side, row).keyLength()) + 1;
    // Most units have one byte; the letters beyond ASCII that have two or three are few.
    texts.keys.reserve(std::size_t(std::min<std::uint64_t>(units + units / 16, MaxKeyBytes)));
    texts.starts.resize(std::size_t(count) + 1);
    const std::uint32_t *table = searchKeyByteTable();
    for (qsizetype row = 0; row < count; ++row) {
        if (cancelled && row % 4096 == 0 && cancelled->load(std::memory_order_relaxed))
            return {};
        const EntryParts parts(dictionary, side, row);
        const std::size_t at = texts.keys.size();
        // Room for this entry at three bytes a unit, else the keys do not fit their starts.
        const std::size_t room = std::size_t(parts.keyLength()) * 3 + 2;
        if (at + room > MaxKeyBytes)
            return {};
        texts.starts[std::size_t(row)] = KeyStart(at);
        texts.keys.resize(at + room);
        char *out = texts.keys.data() + at;
        const auto put = [&](QStringView text) {
            out = putSearchKeys(std::u16string_view(text.utf16(), std::size_t(text.size())), out,
                                table);
        };
        put(parts.head);
        out = std::copy(Marks::colon.begin(), Marks::colon.end(), out);
        put(parts.trans);
        if (parts.commented) {
            out = std::copy(Marks::open.begin(), Marks::open.end(), out);
            put(parts.comment);
            out = std::copy(Marks::close.begin(), Marks::close.end(), out);
        }
        *out++ = '\0';
        texts.keys.resize(std::size_t(out - texts.keys.data()));
    }
    texts.starts[std::size_t(count)] = KeyStart(texts.keys.size());
    return texts;
}
