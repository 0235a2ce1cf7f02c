#include "dictionarybuilder.h"

#include "datafolder/datafolderreplacement.h"
#include "datafolder/folderaccess.h"
#include "dict/qtcollation.h"
#include "dict/qtdatafiles.h"
#include "format/datafilewriter.h"
#include "format/utf8text.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>
#include <utility>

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
        toCollationKeys(textOf(qint32(i), text), keys);
        order[std::size_t(i)] = {keyPrefix(keys, 0, 4), quint32(keyPrefix(keys, 4, 2)), qint32(i)};
    }
    std::sort(order.begin(), order.end(), [&](const Head &a, const Head &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        if (a.next != b.next)
            return a.next < b.next;
        const QStringView aText = textOf(a.line, text);
        const QStringView bText = textOf(b.line, otherText);
        toCollationKeys(aText, keys);
        toCollationKeys(bText, other);
        if (int c = compareKeys(keys, other))
            return c < 0;
        return compareKeys(aText, bText) < 0;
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

} // namespace

// Collects distinct texts into a line store, each the first time it is seen, in UTF-8 as
// the store's file holds them (so the file's bytes are the store's, and a text takes about
// half of what it would in UTF-16). The index holds line numbers only: the texts live once,
// in the store.
class DictionaryBuilder::Store {
public:
    qint32 add(QStringView text)
    {
        toUtf8(text, m_utf8);
        if (2 * (std::size_t(count()) + 1) > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        const std::size_t hash = hashOf(m_utf8);
        const unsigned char tag = tagOf(hash);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            if (m_slots[i] < 0) {
                m_slots[i] = qint32(count());
                m_tags[i] = tag;
                append(m_utf8);
                return m_slots[i];
            }
            if (m_tags[i] == tag && line(m_slots[i]) == std::string_view(m_utf8))
                return m_slots[i];
        }
    }
    void reserve(qsizetype lines, qsizetype bytes)
    {
        m_bytes.reserve(bytes);
        m_starts.reserve(std::size_t(lines));
    }
    qsizetype count() const { return qsizetype(m_starts.size()); }
    // Line `i` without its break.
    std::string_view line(qint32 i) const
    {
        const std::size_t start = startOf(i);
        const std::size_t end =
            std::size_t(i) + 1 < m_starts.size() ? startOf(i + 1) : std::size_t(m_bytes.size());
        return {m_bytes.constData() + start, end - 1 - start};
    }
    // Line `i` in UTF-16, decoded into `buffer`.
    QStringView text(qint32 i, QString &buffer) const
    {
        const std::string_view bytes = line(i);
        buffer.resize(qsizetype(bytes.size())); // no more units than bytes
        auto *const units = reinterpret_cast<char16_t *>(buffer.data());
        const char16_t *end = utf8ToUtf16(bytes, units);
        buffer.resize(end ? qsizetype(end - units) : 0);
        return buffer;
    }
    // The store's checksum, as the loader computes it of the decoded lines: their units
    // folded from the last to the first.
    quint32 checksum() const
    {
        quint32 value = 0;
        QString buffer;
        for (qsizetype i = count(); i-- > 0;) {
            const QStringView units = text(qint32(i), buffer);
            for (qsizetype k = units.size(); k-- > 0;)
                value = checksumFold(value, units[k].unicode());
        }
        return value;
    }
    void dropIndex()
    {
        // Swapped with empty ones: assigning {} keeps a vector's memory.
        std::vector<qint32>().swap(m_slots);
        std::vector<unsigned char>().swap(m_tags);
    }
    // The store's file, and the store let go.
    QByteArray takeBytes()
    {
        dropIndex();
        std::vector<std::uint32_t>().swap(m_starts);
        return std::move(m_bytes);
    }
    // The lines decoded, and the store let go.
    LineList takeLines()
    {
        dropIndex();
        LineList lines;
        QString buffer;
        for (qsizetype i = 0; i < count(); ++i)
            lines.append(text(qint32(i), buffer));
        std::vector<std::uint32_t>().swap(m_starts);
        m_bytes = QByteArray();
        return lines;
    }

private:
    // A byte of the hash beside each slot, in an array of its own (a line number and a byte
    // would take eight bytes a slot): most slots of other texts are passed over without
    // reading their text.
    static unsigned char tagOf(std::size_t hash) { return (unsigned char)(hash >> 24); }
    static std::size_t hashOf(std::string_view bytes)
    {
        return qHash(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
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
        const auto at = std::uint64_t(m_bytes.size());
        while (m_wraps.size() < (at >> 32))
            m_wraps.push_back(qint32(count()));
        m_starts.push_back(std::uint32_t(at));
        m_bytes.append(utf8.data(), qsizetype(utf8.size()));
        m_bytes.push_back('\n');
    }

    std::size_t startOf(qint32 i) const
    {
        const auto low = std::size_t(m_starts[std::size_t(i)]);
        if (m_wraps.empty())
            return low;
        const auto wraps = std::upper_bound(m_wraps.begin(), m_wraps.end(), i) - m_wraps.begin();
        return low | std::size_t(wraps) << 32;
    }

    void grow()
    {
        // The old index goes first: it is made anew from the lines, and both at once would
        // add its size to the peak.
        const std::size_t size = std::max<std::size_t>(64, m_slots.size() * 2);
        dropIndex();
        m_slots.assign(size, -1);
        m_tags.assign(size, 0);
        const std::size_t mask = m_slots.size() - 1;
        for (qint32 i = 0; i < qint32(count()); ++i) {
            const std::size_t hash = hashOf(line(i));
            std::size_t slot = hash & mask;
            while (m_slots[slot] >= 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = i;
            m_tags[slot] = tagOf(hash);
        }
    }

    QByteArray m_bytes; // the store's file: each line and its break
    // Where each line starts in it: the low 32 bits, and the first line past each further
    // 4 GiB (a line start of eight bytes would take as much as most lines).
    std::vector<std::uint32_t> m_starts;
    std::vector<qint32> m_wraps;
    std::vector<qint32> m_slots; // line numbers, -1 for a free slot; a power of two long
    std::vector<unsigned char> m_tags;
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
    m_dictionary.plEntries.reserve(std::size_t(rows));
    m_polish->reserve(rows, qsizetype(sourceBytes));
    m_esperanto->reserve(rows, qsizetype(sourceBytes));
    m_comments->reserve(0, 0);
}

void DictionaryBuilder::add(const SourceRow &row)
{
    const auto commentLine = [&](const QString &text) {
        return text.isEmpty() ? NoComment : m_comments->add(text);
    };
    const qint32 pl = m_polish->add(row.polish);
    const qint32 eo = m_esperanto->add(row.esperanto);
    const qint32 plComment = commentLine(row.plComment);
    const qint32 eoComment = commentLine(row.eoComment);
    // The Esperanto entry is the Polish one turned round: only its comment is kept, and only
    // once a row gives it one of its own.
    if (eoComment != plComment && !m_ownEoComments) {
        m_ownEoComments = true;
        m_eoComments.reserve(m_dictionary.plEntries.capacity());
        for (const DictEntry &e : m_dictionary.plEntries)
            m_eoComments.push_back(e.comment);
    }
    if (m_ownEoComments)
        m_eoComments.push_back(eoComment);
    m_dictionary.plEntries.push_back({pl, eo, plComment});
}

void DictionaryBuilder::makeEsperantoEntries()
{
    const std::vector<DictEntry> &pl = m_dictionary.plEntries;
    std::vector<DictEntry> &eo = m_dictionary.eoEntries;
    eo.resize(pl.size());
    for (std::size_t i = 0; i < pl.size(); ++i)
        eo[i] = {pl[i].trans, pl[i].head, m_ownEoComments ? m_eoComments[i] : pl[i].comment};
    std::vector<qint32>().swap(m_eoComments);
}

qsizetype DictionaryBuilder::rowCount() const
{
    return qsizetype(m_dictionary.plEntries.size());
}

Dictionary DictionaryBuilder::finish(const QString &programId, const QStringList &notice)
{
    makeEsperantoEntries();
    Dictionary dict = std::move(m_dictionary);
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

std::vector<QByteArray> DictionaryBuilder::finishFiles(const QString &programId,
                                                       const QStringList &notice)
{
    for (Store *store : {m_polish.get(), m_esperanto.get(), m_comments.get()})
        store->dropIndex();
    makeEsperantoEntries();
    std::vector<DictEntry> &plEntries = m_dictionary.plEntries;
    std::vector<DictEntry> &eoEntries = m_dictionary.eoEntries;
    const auto byStore = [](const Store &store) {
        return [&store](qint32 line, QString &buffer) { return store.text(line, buffer); };
    };
    sortAndMerge(plEntries, m_polish->count(), byStore(*m_polish));
    sortAndMerge(eoEntries, m_esperanto->count(), byStore(*m_esperanto));
    ChecksumWords words{};
    words[0] = m_polish->checksum();
    words[1] = m_esperanto->checksum();
    words[2] = m_comments->checksum();
    words[3] = tableChecksum(plEntries);
    words[4] = tableChecksum(eoEntries);
    words[5] = combinedChecksum(words.data());
    // The stores are their files; each table goes as soon as its bytes are made.
    std::vector<QByteArray> files(DataFileCount);
    const auto file = [&](DataFile which) -> QByteArray & { return files[std::size_t(which)]; };
    file(DataFile::PolishLines) = m_polish->takeBytes();
    file(DataFile::EsperantoLines) = m_esperanto->takeBytes();
    file(DataFile::Comments) = m_comments->takeBytes();
    file(DataFile::PolishEntries) = tableBytes(plEntries);
    std::vector<DictEntry>().swap(plEntries);
    file(DataFile::EsperantoEntries) = tableBytes(eoEntries);
    std::vector<DictEntry>().swap(eoEntries);
    appendChecksumWords(file(DataFile::Checksums), words);
    LineList idLines;
    idLines.append(programId);
    for (const QString &line : notice)
        idLines.append(line);
    appendUtf8Lines(file(DataFile::ProgramId), idLines);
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
        return writeNewDataFolder(std::move(content), target.filePath(), files);

    // An existing folder keeps its place and has its files replaced, so that it holds the
    // old or the new dictionary at every moment.
    if (const Result<RecoveryOutcome> recovered = recoverDataFolder(target.filePath(), files);
        !recovered)
        return Status::failure(recovered.error());
    DataFolderReplacement replacement(target.filePath(), files);
    for (int i = 0; i < DataFileCount; ++i) {
        if (Status staged = replacement.stage(DataFile(i), content[std::size_t(i)]); !staged)
            return staged;
        content[std::size_t(i)] = QByteArray(); // on the disk now
    }
    return replacement.commit();
}
