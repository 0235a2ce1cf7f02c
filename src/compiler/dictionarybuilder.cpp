#include "dictionarybuilder.h"

#include "datafolder/datafolderreplacement.h"
#include "datafolder/folderaccess.h"
#include "dict/qtcollation.h"
#include "dict/qtdatafiles.h"
#include "format/collation.h"
#include "format/datafilewriter.h"
#include "format/utf8text.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Drops every entry identical to an earlier one of its headword, keeping the first: identical
// texts share a line, so identical entries have identical numbers, and after the stable sort
// the entries of one headword stand together in the order of their rows.
void dropRepeatedEntries(std::vector<DictEntry> &entries)
{
    std::vector<char> repeated(entries.size(), 0);
    std::vector<std::size_t> order;
    const auto same = [&](std::size_t a, std::size_t b) {
        return entries[a].trans == entries[b].trans && entries[a].comment == entries[b].comment;
    };
    for (std::size_t begin = 0, end = 0; begin < entries.size(); begin = end) {
        end = begin + 1;
        while (end < entries.size() && entries[end].head == entries[begin].head)
            ++end;
        if (end - begin <= 16) {
            for (std::size_t i = begin + 1; i < end; ++i) {
                for (std::size_t j = begin; j < i && !repeated[i]; ++j)
                    repeated[i] = !repeated[j] && same(i, j);
            }
            continue;
        }
        // A headword of many rows: by texts, then by position, so each first one leads.
        order.resize(end - begin);
        for (std::size_t i = begin; i < end; ++i)
            order[i - begin] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::tie(entries[a].trans, entries[a].comment, a) <
                   std::tie(entries[b].trans, entries[b].comment, b);
        });
        for (std::size_t k = 1; k < order.size(); ++k)
            repeated[order[k]] = same(order[k], order[k - 1]);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!repeated[i])
            entries[kept++] = entries[i];
    }
    entries.resize(kept);
}

// `count` collation keys of `keys` from `from` on as one number, the first in the highest
// bits (missing ones as 0, below every key): a smaller number means keys that sort first,
// so most comparisons of a sort end at such numbers, without reaching the texts.
quint64 keyPrefix(QStringView keys, qsizetype from, qsizetype count)
{
    quint64 prefix = 0;
    for (qsizetype i = from; i < from + count; ++i)
        prefix = (prefix << 16) | (i < keys.size() ? keys[i].unicode() : 0u);
    return prefix;
}

// Sorts by the keys of the headword, then by its exact text (so that `Kot` and `kot`
// stay apart), and keeps the source's order among the entries of one headword: the row
// the author put first is the one a lookup selects. The distinct headwords are put in
// order once; the entries then sort by a number, their headword's place. `textOf(line,
// buffer)` gives the text of headword line `line`, decoded into `buffer` when it must be.
template <typename TextOf>
void sortAndMerge(std::vector<DictEntry> &entries, qsizetype lineCount, const TextOf &textOf)
{
    struct Head {
        quint64 prefix; // the first four keys
        quint32 next;   // and two more
        qint32 line;
    };
    std::vector<Head> order(static_cast<std::size_t>(lineCount));
    QString keys, other, text, otherText;
    for (qsizetype i = 0; i < lineCount; ++i) {
        qtToCollationKeys(textOf(qint32(i), text), keys);
        order[std::size_t(i)] = {keyPrefix(keys, 0, 4), quint32(keyPrefix(keys, 4, 2)), qint32(i)};
    }
    std::sort(order.begin(), order.end(), [&](const Head &a, const Head &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        if (a.next != b.next)
            return a.next < b.next;
        const QStringView aText = textOf(a.line, text);
        const QStringView bText = textOf(b.line, otherText);
        qtToCollationKeys(aText, keys);
        qtToCollationKeys(bText, other);
        if (int c = qtCompareKeys(keys, other))
            return c < 0;
        return qtCompareKeys(aText, bText) < 0;
    });
    // Where each headword's entries start in the sorted table, from a count of them; the
    // entries then go there in the order of their rows.
    std::vector<qint32> at(order.size(), 0); // rows are signed 32-bit numbers in the tables
    for (const DictEntry &e : entries)
        ++at[std::size_t(e.head)];
    qint32 next = 0;
    for (const Head &head : order) {
        const qint32 count = at[std::size_t(head.line)];
        at[std::size_t(head.line)] = next;
        next += count;
    }
    std::vector<Head>().swap(order); // assigning {} would keep the memory
    std::vector<DictEntry> sorted(entries.size());
    for (const DictEntry &e : entries)
        sorted[std::size_t(at[std::size_t(e.head)]++)] = e;
    std::vector<qint32>().swap(at);
    entries = std::move(sorted);
    dropRepeatedEntries(entries);
}

void sortAndMerge(std::vector<DictEntry> &entries, const LineList &heads)
{
    sortAndMerge(entries, heads.count(), [&](qint32 line, QString &) { return heads.at(line); });
}

void appendUtf8Lines(QByteArray &out, const LineList &lines)
{
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QByteArray line = lines.at(i).toUtf8();
        appendStoreLine(out, std::string_view(line.constData(), std::size_t(line.size())));
    }
}

QByteArray tableBytes(const std::vector<DictEntry> &entries)
{
    QByteArray out;
    out.reserve(qsizetype(entries.size()) * EntryRecordSize);
    appendEntryRecords(out, entries);
    return out;
}

// Puts a table without a second copy of it where the records are the entries' own bytes.
Status putTable(const PutDataFile &put, DataFile file, const std::vector<DictEntry> &entries)
{
    if constexpr (std::endian::native == std::endian::little) {
        return put(file, QByteArrayView(reinterpret_cast<const char *>(entries.data()),
                                        qsizetype(entries.size()) * EntryRecordSize));
    } else {
        return put(file, tableBytes(entries));
    }
}

// One byte for a collation key, in the keys' order: the keys below 0x80 and those of the
// letters (1000-1103) have bytes of their own, any other key shares one with its neighbours
// (128 or 233), and a prefix stops at such a byte.
constexpr unsigned SharedLow = 128, SharedHigh = 233;
constexpr unsigned prefixByte(char16_t key)
{
    if (key < 0x80)
        return key;
    if (key < 1000)
        return SharedLow;
    if (key <= 1103)
        return 129 + (key - 1000);
    return SharedHigh;
}
static_assert(prefixByte(1103) == 232 && prefixByte(1104) == SharedHigh);

// The first eight keys of `text` as one number, the first in the highest byte (missing ones
// as 0, below every key; after a shared byte every byte is 0): it never orders two texts
// otherwise than their keys do, and most texts differ in it.
quint64 sortPrefix(std::u16string_view text, const char16_t *table)
{
    quint64 prefix = 0;
    int n = 0;
    for (; n < 8 && std::size_t(n) < text.size(); ++n) {
        const unsigned b = prefixByte(table[text[std::size_t(n)]]);
        prefix = prefix << 8 | b;
        if (b == SharedLow || b == SharedHigh) {
            ++n;
            break;
        }
    }
    return prefix << (8 * (8 - n));
}

} // namespace

// Collects distinct texts into a line store, each the first time it is seen, in UTF-8 as
// the store's file holds them (so the file's bytes are the store's, and a text takes about
// half of what it would in UTF-16). The index holds line numbers only, with some bits of
// the hash beside them: the texts live once, in the store.
class DictionaryBuilder::Store {
public:
    // The line of `text`, added when new. `share` is how much of the source the rows so far
    // took (0 when not known): the index grows at once to what the whole source promises.
    qint32 add(QStringView text, double share)
    {
        toUtf8(text, m_utf8);
        if (4 * (std::size_t(m_count) + 1) > 3 * m_slots.size())
            grow(share);
        const std::size_t hash = hashOf(m_utf8);
        const std::uint32_t tag = std::uint32_t(hash) & ~m_lineMask;
        for (std::size_t i = slotOf(hash);; i = i + 1 == m_slots.size() ? 0 : i + 1) {
            const std::uint32_t slot = m_slots[i];
            if (slot == FreeSlot) {
                m_slots[i] = tag | std::uint32_t(m_count);
                append(m_utf8);
                return m_count - 1;
            }
            if ((slot & ~m_lineMask) == tag && holds(qint32(slot & m_lineMask), m_utf8))
                return qint32(slot & m_lineMask);
        }
    }
    void reserve(qsizetype lines, qsizetype bytes)
    {
        m_bytes.reserve(bytes);
        m_every4.reserve(std::size_t(lines / 4 + 1));
    }
    qsizetype count() const { return m_count; }
    // Line `i` without its break.
    std::string_view line(qint32 i) const
    {
        const char *const p = lineStart(i);
        const char *const end = m_bytes.constData() + m_bytes.size();
        const auto *lineEnd = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
        return {p, std::size_t(lineEnd - p)};
    }
    // Whether line `i` is `text`.
    bool holds(qint32 i, std::string_view text) const
    {
        const char *const p = lineStart(i);
        const char *const end = m_bytes.constData() + m_bytes.size();
        return std::size_t(end - p) > text.size() && p[text.size()] == '\n' &&
               std::memcmp(p, text.data(), text.size()) == 0;
    }
    // `f(i, line)` for each line in turn, without its break.
    template <typename F> void forEachLine(const F &f) const
    {
        if (m_count == 0)
            return;
        const char *p = m_bytes.constData() + startOf(0);
        const char *const end = m_bytes.constData() + m_bytes.size();
        for (qint32 i = 0; i < m_count; ++i) {
            const auto *lineEnd =
                static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            f(i, std::string_view(p, std::size_t(lineEnd - p)));
            p = lineEnd + 1;
        }
    }
    // `bytes` in UTF-16 into `buffer` (empty for bytes that are not UTF-8).
    static std::u16string_view decode(std::string_view bytes, std::u16string &buffer)
    {
        buffer.resize(bytes.size()); // no more units than bytes
        const char16_t *end = utf8ToUtf16(bytes, buffer.data());
        return {buffer.data(), end ? std::size_t(end - buffer.data()) : 0};
    }
    // Line `i` in UTF-16, decoded into `buffer`.
    std::u16string_view text(qint32 i, std::u16string &buffer) const
    {
        return decode(line(i), buffer);
    }
    // The store's checksum, as the loader computes it of the decoded lines: their units
    // folded from the last to the first, which is each unit turned as many places as there
    // are units before it, so it is made front to back.
    quint32 checksum() const
    {
        quint32 value = 0;
        std::uint64_t at = 0;
        std::u16string buffer;
        forEachLine([&](qint32, std::string_view bytes) {
            for (const char16_t unit : decode(bytes, buffer))
                value ^= std::rotl(quint32(unit), int(at++ & 31));
        });
        return value;
    }
    void dropIndex()
    {
        // Swapped with an empty one: assigning {} keeps a vector's memory.
        std::vector<std::uint32_t>().swap(m_slots);
    }
    // The store's file, and the store let go.
    QByteArray takeBytes()
    {
        dropIndex();
        std::vector<std::uint32_t>().swap(m_every4);
        std::vector<qint32>().swap(m_wraps);
        m_count = 0;
        return std::move(m_bytes);
    }
    // The lines decoded, and the store let go.
    LineList takeLines()
    {
        dropIndex();
        LineList lines;
        std::u16string buffer;
        forEachLine([&](qint32, std::string_view bytes) {
            const std::u16string_view units = decode(bytes, buffer);
            // Not QString::fromUtf8, which drops a leading U+FEFF.
            lines.append(QStringView(units.data(), qsizetype(units.size())));
        });
        takeBytes();
        return lines;
    }

private:
    static constexpr std::uint32_t FreeSlot = 0xFFFFFFFF;

    static std::size_t hashOf(std::string_view bytes)
    {
        return qHash(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }
    // The slot of a hash, from its high bits (the tag takes the low ones): the index need
    // not be a power of two long.
    std::size_t slotOf(std::size_t hash) const
    {
        return std::size_t((std::uint64_t(hash) >> 32) * std::uint64_t(m_slots.size()) >> 32);
    }
    // The UTF-8 of `text` into `out`: most texts take the loop here, ones with a surrogate
    // (a pair or a lone one) Qt's encoder, so the bytes are those toUtf8 gives.
    static void toUtf8(QStringView text, std::string &out)
    {
        out.clear();
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x80) {
                out.push_back(char(u));
            } else if (u < 0x800) {
                out.push_back(char(0xC0 | (u >> 6)));
                out.push_back(char(0x80 | (u & 0x3F)));
            } else if (u >= 0xD800 && u <= 0xDFFF) {
                const QByteArray bytes = text.toUtf8();
                out.assign(bytes.constData(), std::size_t(bytes.size()));
                return;
            } else {
                out.push_back(char(0xE0 | (u >> 12)));
                out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
                out.push_back(char(0x80 | (u & 0x3F)));
            }
        }
    }
    void append(std::string_view utf8)
    {
        // As appendStoreLine writes it: a first line that starts with U+FEFF gets a byte
        // order mark before it.
        if (m_bytes.isEmpty() && utf8.starts_with("\xEF\xBB\xBF"))
            m_bytes.append("\xEF\xBB\xBF", 3);
        if ((m_count & 3) == 0) {
            const auto at = std::uint64_t(m_bytes.size());
            while (m_wraps.size() < (at >> 32))
                m_wraps.push_back(qint32(m_every4.size()));
            m_every4.push_back(std::uint32_t(at));
        }
        m_bytes.append(utf8.data(), qsizetype(utf8.size()));
        m_bytes.push_back('\n');
        ++m_count;
    }

    std::size_t startOf(std::size_t j) const
    {
        const auto low = std::size_t(m_every4[j]);
        if (m_wraps.empty())
            return low;
        const auto wraps =
            std::upper_bound(m_wraps.begin(), m_wraps.end(), qint32(j)) - m_wraps.begin();
        return low | std::size_t(wraps) << 32;
    }
    const char *lineStart(qint32 i) const
    {
        const char *p = m_bytes.constData() + startOf(std::size_t(i) >> 2);
        int k = i & 3; // breaks to pass
#if defined(__SSE2__)
        const char *const end = m_bytes.constData() + m_bytes.size();
        const __m128i breaks = _mm_set1_epi8('\n');
        while (k > 0 && end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            auto found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, breaks)));
            for (; found != 0; found &= found - 1) {
                if (--k == 0)
                    return p + std::countr_zero(found) + 1;
            }
            p += 16;
        }
#endif
        for (; k > 0; ++p) {
            if (*p == '\n')
                --k;
        }
        return p;
    }

    void grow(double share)
    {
        // Half again as large, or, once enough lines tell, large enough for as many lines as
        // the rows so far promise for the whole source (so that the lines are seldom hashed
        // again), but at most four times as large at a time: a source whose first rows are
        // all new may repeat its texts later, and an index far too large for its lines
        // spreads them over more memory than the caches hold. Filled to three quarters at
        // most.
        const std::size_t now = m_slots.size();
        std::size_t size = std::max<std::size_t>(1024, now + now / 2);
        if (share > 0 && share < 1 && m_count >= 4096) {
            const double promised = double(m_count + 1) / share * (4.0 / 3.0) * 1.05;
            size = std::max(size, std::size_t(std::min(promised, 4.0 * double(now))));
        }
        size = std::min<std::size_t>(size, 0xFFFFFFFE);
        // The old index goes first: it is made anew from the lines, and both at once would
        // add its size to the peak.
        dropIndex();
        m_slots.assign(size, FreeSlot);
        const int lineBits = std::bit_width(size);
        m_lineMask = lineBits >= 32 ? 0xFFFFFFFF : (std::uint32_t(1) << lineBits) - 1;
        forEachLine([&](qint32 i, std::string_view bytes) {
            const std::size_t hash = hashOf(bytes);
            std::size_t slot = slotOf(hash);
            while (m_slots[slot] != FreeSlot)
                slot = slot + 1 == m_slots.size() ? 0 : slot + 1;
            m_slots[slot] = (std::uint32_t(hash) & ~m_lineMask) | std::uint32_t(i);
        });
    }

    QByteArray m_bytes; // the store's file: each line and its break
    // Where every fourth line starts in it, the others found from there by their breaks (a
    // start for every line would take as much as a third of the texts): the low 32 bits,
    // and the first start past each further 4 GiB.
    std::vector<std::uint32_t> m_every4;
    std::vector<qint32> m_wraps;
    qint32 m_count = 0;
    // Line numbers in the low bits, as many as the index's length needs, and the low bits
    // of the hash above them; FreeSlot for a free slot.
    std::vector<std::uint32_t> m_slots;
    std::uint32_t m_lineMask = 0;
    std::string m_utf8; // the text being added
};

DictionaryBuilder::DictionaryBuilder()
    : m_polish(std::make_unique<Store>()), m_esperanto(std::make_unique<Store>()),
      m_comments(std::make_unique<Store>())
{
}

DictionaryBuilder::~DictionaryBuilder() = default;

void DictionaryBuilder::reserveForSource(qint64 sourceBytes)
{
    // A row has two words, a tab and a break at least: no more rows than a quarter of the
    // bytes, and no more text in a store than there are bytes.
    const auto rows = qsizetype(sourceBytes / 4);
    m_sourceBytes = sourceBytes;
    m_rows.reserve(std::size_t(rows));
    m_polish->reserve(rows, qsizetype(sourceBytes));
    m_esperanto->reserve(rows, qsizetype(sourceBytes));
}

void DictionaryBuilder::add(const SourceRow &row)
{
    // About the bytes the row took in the source: its texts, a tab between them and a break.
    m_seenBytes += row.polish.size() + row.esperanto.size() + row.plComment.size() +
                   row.eoComment.size() + std::max(row.fieldCount, 2);
    const double share = m_sourceBytes > 0 ? double(m_seenBytes) / double(m_sourceBytes) : 0;
    const auto commentLine = [&](const QString &text) {
        return text.isEmpty() ? NoComment : m_comments->add(text, share);
    };
    const qint32 pl = m_polish->add(row.polish, share);
    const qint32 eo = m_esperanto->add(row.esperanto, share);
    const qint32 plNote = commentLine(row.plComment);
    const qint32 eoNote = commentLine(row.eoComment);
    // Comments are kept only once a row has one; the Esperanto entry is the Polish one
    // turned round, and its comment is kept only once a row gives it one of its own.
    const bool plNotes = !m_plComments.empty() || plNote != NoComment;
    if (plNotes && m_plComments.empty()) {
        m_plComments.reserve(m_rows.capacity());
        m_plComments.assign(m_rows.size(), NoComment);
    }
    if (eoNote != plNote && !m_ownEoComments) {
        m_ownEoComments = true;
        m_eoComments.reserve(m_rows.capacity());
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_eoComments.push_back(plComment(i));
    }
    if (plNotes)
        m_plComments.push_back(plNote);
    if (m_ownEoComments)
        m_eoComments.push_back(eoNote);
    m_rows.push_back({pl, eo});
}

qsizetype DictionaryBuilder::rowCount() const
{
    return qsizetype(m_rows.size());
}

std::vector<DictEntry> DictionaryBuilder::entriesOf(Side side) const
{
    std::vector<DictEntry> entries(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const RowLines r = m_rows[i];
        entries[i] = side == Side::pl ? DictEntry{r.pl, r.eo, plComment(i)}
                                      : DictEntry{r.eo, r.pl, eoComment(i)};
    }
    return entries;
}

void DictionaryBuilder::dropRows()
{
    std::vector<RowLines>().swap(m_rows);
    std::vector<qint32>().swap(m_plComments);
    std::vector<qint32>().swap(m_eoComments);
}

Dictionary DictionaryBuilder::finish(const QString &programId, const QStringList &notice)
{
    Dictionary dict;
    dict.plEntries = entriesOf(Side::pl);
    dict.eoEntries = entriesOf(Side::eo);
    dropRows();
    dict.plLines = m_polish->takeLines();
    dict.eoLines = m_esperanto->takeLines();
    dict.coLines = m_comments->takeLines();
    dict.idLines.append(programId);
    for (const QString &line : notice)
        dict.idLines.append(line);
    sortAndMerge(dict.plEntries, dict.plLines);
    sortAndMerge(dict.eoEntries, dict.eoLines);
    dict.storedChecksums = dict.computeChecksums();
    return dict;
}

namespace {

// A buffer of 32-bit words that can give back its end without a copy (realloc shrinks a
// large block in place).
struct Words {
    std::uint32_t *data = nullptr;
    ~Words() { std::free(data); }
    bool allocate(std::size_t count)
    {
        data = static_cast<std::uint32_t *>(std::malloc(std::max<std::size_t>(count, 1) * 4));
        return data != nullptr;
    }
    void shrink(std::size_t count)
    {
        if (auto *p = static_cast<std::uint32_t *>(
                std::realloc(data, std::max<std::size_t>(count, 1) * 4)))
            data = p;
    }
};

} // namespace

Status DictionaryBuilder::makeSide(Side side, const PutDataFile &put, ChecksumWords &words)
{
    Store &heads = side == Side::pl ? *m_polish : *m_esperanto;
    const auto lineCount = std::size_t(heads.count());
    // The headwords in order: by the keys of their text, then by the text itself (so that
    // `Kot` and `kot` stay apart). Most comparisons end at a number made of the first
    // eight keys; the texts are decoded only on a tie.
    struct Head {
        std::uint32_t high, low; // the prefix, in two words: twelve bytes a line
        std::uint32_t line;
    };
    static_assert(sizeof(Head) == 12);
    Words order;
    if (!order.allocate(lineCount * 3))
        return Status::failure(QStringLiteral("out of memory"));
    auto *const items = reinterpret_cast<Head *>(order.data);
    {
        const char16_t *const table = collationKeyTable();
        std::u16string buffer;
        heads.forEachLine([&](qint32 i, std::string_view bytes) {
            const quint64 prefix = sortPrefix(Store::decode(bytes, buffer), table);
            items[i] = {std::uint32_t(prefix >> 32), std::uint32_t(prefix), std::uint32_t(i)};
        });
    }
    std::u16string aText, bText, aKeys, bKeys;
    std::sort(items, items + lineCount, [&](const Head &a, const Head &b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        const std::u16string_view x = heads.text(qint32(a.line), aText);
        const std::u16string_view y = heads.text(qint32(b.line), bText);
        toCollationKeys(x, aKeys);
        toCollationKeys(y, bKeys);
        if (int c = compareKeys(std::u16string_view(aKeys), std::u16string_view(bKeys)))
            return c < 0;
        return compareKeys(x, y) < 0;
    });
    // Only the lines stay, in the first third of the buffer, which gives the rest back.
    for (std::size_t k = 0; k < lineCount; ++k)
        order.data[k] = items[k].line;
    order.shrink(lineCount);

    // The headwords' file: the sort was the last to read it.
    words[side == Side::pl ? 0 : 1] = heads.checksum();
    if (Status written = put(side == Side::pl ? DataFile::PolishLines : DataFile::EsperantoLines,
                             heads.takeBytes());
        !written)
        return written;

    // Where each headword's entries start in the sorted table, from a count of them; the
    // entries then go there in the order of their rows.
    std::vector<qint32> at(lineCount, 0); // rows are signed 32-bit numbers in the tables
    const bool pl = side == Side::pl;
    for (const RowLines &r : m_rows)
        ++at[std::size_t(pl ? r.pl : r.eo)];
    qint32 next = 0;
    for (std::size_t k = 0; k < lineCount; ++k) {
        qint32 &place = at[order.data[k]];
        const qint32 count = place;
        place = next;
        next += count;
    }
    std::free(order.data);
    order.data = nullptr;
    std::vector<DictEntry> table(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const RowLines r = m_rows[i];
        const DictEntry e =
            pl ? DictEntry{r.pl, r.eo, plComment(i)} : DictEntry{r.eo, r.pl, eoComment(i)};
        table[std::size_t(at[std::size_t(e.head)]++)] = e;
    }
    std::vector<qint32>().swap(at);
    dropRepeatedEntries(table);
    words[pl ? 3 : 4] = tableChecksum(table);
    return putTable(put, pl ? DataFile::PolishEntries : DataFile::EsperantoEntries, table);
}

Status DictionaryBuilder::makeFiles(const QString &programId, const QStringList &notice,
                                    const PutDataFile &put)
{
    for (Store *store : {m_polish.get(), m_esperanto.get(), m_comments.get()})
        store->dropIndex();
    ChecksumWords words{};
    words[2] = m_comments->checksum();
    if (Status written = put(DataFile::Comments, m_comments->takeBytes()); !written)
        return written;
    // A side at a time: its headwords sorted, their file put, its table made and put.
    for (Side side : {Side::eo, Side::pl}) {
        if (Status made = makeSide(side, put, words); !made)
            return made;
    }
    dropRows();
    words[5] = combinedChecksum(words.data());
    QByteArray checksums;
    appendChecksumWords(checksums, words);
    if (Status written = put(DataFile::Checksums, checksums); !written)
        return written;
    LineList idLines;
    idLines.append(programId);
    for (const QString &line : notice)
        idLines.append(line);
    QByteArray id;
    appendUtf8Lines(id, idLines);
    return put(DataFile::ProgramId, id);
}

std::vector<QByteArray> DictionaryBuilder::finishFiles(const QString &programId,
                                                       const QStringList &notice)
{
    std::vector<QByteArray> files(DataFileCount);
    (void)makeFiles(programId, notice, [&](DataFile file, QByteArrayView bytes) {
        files[std::size_t(file)] = bytes.toByteArray();
        return Status::success();
    });
    return files;
}

Dictionary buildDictionary(const std::vector<SourceRow> &rows, const QString &programId,
                           const QStringList &notice)
{
    DictionaryBuilder builder;
    for (const SourceRow &row : rows)
        builder.add(row);
    return builder.finish(programId, notice);
}

std::vector<QByteArray> serializeDictionary(const Dictionary &dict)
{
    return serializeDictionary(Dictionary(dict));
}

std::vector<QByteArray> serializeDictionary(Dictionary &&dict)
{
    // Each part goes as soon as its bytes are made: a large dictionary is never held twice.
    std::vector<QByteArray> files(DataFileCount);
    const auto file = [&](DataFile which) -> QByteArray & { return files[std::size_t(which)]; };
    const auto lines = [&](DataFile which, LineList &from) {
        appendUtf8Lines(file(which), from);
        from.clear();
    };
    const auto table = [&](DataFile which, std::vector<DictEntry> &from) {
        file(which) = tableBytes(from);
        std::vector<DictEntry>().swap(from);
    };
    lines(DataFile::PolishLines, dict.plLines);
    lines(DataFile::EsperantoLines, dict.eoLines);
    lines(DataFile::Comments, dict.coLines);
    table(DataFile::PolishEntries, dict.plEntries);
    table(DataFile::EsperantoEntries, dict.eoEntries);
    appendChecksumWords(file(DataFile::Checksums), dict.storedChecksums);
    lines(DataFile::ProgramId, dict.idLines);
    return files;
}

namespace {

// An existing output folder may hold only what a data folder holds, as regular files, so
// that replacing it can never remove anything else.
Status checkExistingFolder(const QFileInfo &target, const QString &dir)
{
    const QFileInfoList entries =
        QDir(target.filePath())
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (!isDataFolderEntry(entry.fileName()))
            return Status::failure(QStringLiteral("%1 holds %2, which is not a data file; "
                                                  "choose an empty or a dictionary folder")
                                       .arg(dir, entry.fileName()));
        if (entry.isSymLink() || !entry.isFile())
            return Status::failure(QStringLiteral("%1 holds %2, which is not a regular file; "
                                                  "choose an empty or a dictionary folder")
                                       .arg(dir, entry.fileName()));
    }
    return Status::success();
}

// Folders that an interrupted build left beside the target: "NAME.new-XXXXXX" is removed
// when it holds nothing but data files; anything else of the kind is only reported.
void dealWithLeftovers(const QFileInfo &target, FileOperations &files, QStringList *notes)
{
    const QDir parent = target.dir();
    const QFileInfoList found =
        parent.entryInfoList({target.fileName() + QStringLiteral(".new-??????"),
                              target.fileName() + QStringLiteral(".old-??????")},
                             QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &leftover : found) {
        const QFileInfoList inside = QDir(leftover.filePath())
                                         .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                        QDir::Hidden | QDir::System);
        bool removable = leftover.fileName().contains(QStringLiteral(".new-"));
        for (const QFileInfo &entry : inside)
            removable = removable && !entry.isSymLink() && entry.isFile() &&
                        dataFiles().contains(entry.fileName());
        removable = removable && removeDataFolder(leftover.filePath(), files).ok();
        if (notes) {
            *notes << (removable ? QStringLiteral("removed %1, left by an interrupted build")
                                 : QStringLiteral("%1 was left by an interrupted build; it may "
                                                  "hold an earlier dictionary and was kept"))
                          .arg(QDir::toNativeSeparators(leftover.filePath()));
        }
    }
}

} // namespace

Status writeDictionaryFolder(const Dictionary &dictionary, const QString &dir,
                             FileOperations &files, QStringList *notes)
{
    return writeDictionaryFolder(serializeDictionary(dictionary), dir, files, notes);
}

Status writeDictionaryFolder(std::vector<QByteArray> content, const QString &dir,
                             FileOperations &files, QStringList *notes)
{
    return writeDictionaryFolder(dataFilesOf(std::move(content)), dir, files, notes);
}

Status writeDictionaryFolder(const DataFileMaker &make, const QString &dir, FileOperations &files,
                             QStringList *notes)
{
    const QFileInfo target(QDir::cleanPath(QDir(dir).absolutePath()));
    if (target.isSymLink())
        return Status::failure(QStringLiteral("%1 is a symbolic link; give the folder itself "
                                              "(%2)")
                                   .arg(dir, target.symLinkTarget()));
    if (target.exists() && !target.isDir())
        return Status::failure(QStringLiteral("%1 is not a folder").arg(dir));
    const QDir parent = target.dir();
    if (!parent.exists() && !QDir().mkpath(parent.path()))
        return Status::failure(QStringLiteral("cannot create the folder %1").arg(parent.path()));
    // One writer at a time; readers go on, and wait only while files are renamed.
    const Result<FolderLock> writing = lockForWriting(target.filePath());
    if (!writing)
        return Status::failure(writing.error());
    if (target.exists()) {
        if (Status checked = checkExistingFolder(target, dir); !checked)
            return checked;
    }
    dealWithLeftovers(target, files, notes);

    if (!target.exists())
        return writeNewDataFolder(make, target.filePath(), files);

    // An existing folder keeps its place and has its files replaced, so that it holds the
    // old or the new dictionary at every moment.
    if (const Result<RecoveryOutcome> recovered = recoverDataFolder(target.filePath(), files);
        !recovered)
        return Status::failure(recovered.error());
    DataFolderReplacement replacement(target.filePath(), files);
    std::array<bool, DataFileCount> staged{};
    const Status made = make([&](DataFile file, QByteArrayView bytes) {
        const auto i = std::size_t(file);
        if (i >= staged.size() || staged[i])
            return Status::failure(QStringLiteral("%1 was made twice").arg(dataFileName(file)));
        staged[i] = true;
        return replacement.stage(file, bytes);
    });
    if (!made)
        return made;
    for (int i = 0; i < DataFileCount; ++i) {
        if (!staged[std::size_t(i)])
            return Status::failure(
                QStringLiteral("%1 was not made").arg(dataFileName(DataFile(i))));
    }
    return replacement.commit();
}
