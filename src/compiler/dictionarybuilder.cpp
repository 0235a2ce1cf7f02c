#include "dictionarybuilder.h"

#include "datafolder/datafolderreplacement.h"
#include "datafolder/folderaccess.h"
#include "dict/collation.h"
#include "dict/datafiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <tuple>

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

// Sorts by the keys of the headword, then by its exact text (so that `Kot` and `kot`
// stay apart), and keeps the source's order among the entries of one headword: the row
// the author put first is the one a lookup selects.
void sortAndMerge(std::vector<DictEntry> &entries, const LineList &heads)
{
    LineList headKeys; // one buffer, not a string a line
    QString keys;
    for (qsizetype i = 0; i < heads.count(); ++i) {
        toCollationKeys(heads.at(i), keys);
        headKeys.append(keys);
    }
    const auto less = [&](const DictEntry &a, const DictEntry &b) {
        if (a.head == b.head)
            return false;
        if (int c = compareKeys(headKeys.at(a.head), headKeys.at(b.head)))
            return c < 0;
        return compareKeys(heads.at(a.head), heads.at(b.head)) < 0;
    };
    std::stable_sort(entries.begin(), entries.end(), less);
    dropRepeatedEntries(entries);
}

void appendUtf8Lines(QByteArray &out, const LineList &lines)
{
    // A first line that starts with U+FEFF would be taken for a byte order mark.
    if (!lines.isEmpty() && lines.at(0).startsWith(QChar(0xFEFF)))
        out.append("\xEF\xBB\xBF");
    for (qsizetype i = 0; i < lines.count(); ++i) {
        out.append(lines.at(i).toUtf8());
        out.append('\n');
    }
}

QByteArray tableBytes(const std::vector<DictEntry> &entries)
{
    QByteArray out(qsizetype(entries.size()) * EntryRecordSize, Qt::Uninitialized);
    char *p = out.data();
    for (const DictEntry &e : entries) {
        qToLittleEndian(e.head, p);
        qToLittleEndian(e.trans, p + 4);
        qToLittleEndian(e.comment, p + 8);
        p += EntryRecordSize;
    }
    return out;
}

} // namespace

// Collects distinct texts into a line store, each the first time it is seen. The index holds
// line numbers only: the texts live once, in the store.
class DictionaryBuilder::Store {
public:
    qint32 add(QStringView text)
    {
        if (2 * (std::size_t(m_lines.count()) + 1) > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = qHash(text) & mask;; i = (i + 1) & mask) {
            if (m_slots[i] < 0) {
                m_slots[i] = qint32(m_lines.count());
                m_lines.append(text);
                return m_slots[i];
            }
            if (m_lines.at(m_slots[i]) == text)
                return m_slots[i];
        }
    }
    LineList take()
    {
        m_slots = {};
        return std::move(m_lines);
    }

private:
    void grow()
    {
        m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), -1);
        const std::size_t mask = m_slots.size() - 1;
        for (qint32 line = 0; line < qint32(m_lines.count()); ++line) {
            std::size_t i = qHash(m_lines.at(line)) & mask;
            while (m_slots[i] >= 0)
                i = (i + 1) & mask;
            m_slots[i] = line;
        }
    }

    LineList m_lines;
    std::vector<qint32> m_slots; // line numbers, -1 for a free slot; a power of two long
};

DictionaryBuilder::DictionaryBuilder()
    : m_polish(std::make_unique<Store>()), m_esperanto(std::make_unique<Store>()),
      m_comments(std::make_unique<Store>())
{
}

DictionaryBuilder::~DictionaryBuilder() = default;

void DictionaryBuilder::add(const SourceRow &row)
{
    const auto commentLine = [&](const QString &text) {
        return text.isEmpty() ? NoComment : m_comments->add(text);
    };
    const qint32 pl = m_polish->add(row.polish);
    const qint32 eo = m_esperanto->add(row.esperanto);
    m_dictionary.plEntries.push_back({pl, eo, commentLine(row.plComment)});
    m_dictionary.eoEntries.push_back({eo, pl, commentLine(row.eoComment)});
}

qsizetype DictionaryBuilder::rowCount() const
{
    return qsizetype(m_dictionary.plEntries.size());
}

Dictionary DictionaryBuilder::finish(const QString &programId, const QStringList &notice)
{
    Dictionary dict = std::move(m_dictionary);
    dict.plLines = m_polish->take();
    dict.eoLines = m_esperanto->take();
    dict.coLines = m_comments->take();
    dict.idLines.append(programId);
    for (const QString &line : notice)
        dict.idLines.append(line);
    dict.plEntries.shrink_to_fit();
    dict.eoEntries.shrink_to_fit();
    sortAndMerge(dict.plEntries, dict.plLines);
    sortAndMerge(dict.eoEntries, dict.eoLines);
    dict.storedChecksums = dict.computeChecksums();
    return dict;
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
    std::vector<QByteArray> files(DataFileCount);
    appendUtf8Lines(files[0], dict.plLines);
    appendUtf8Lines(files[1], dict.eoLines);
    appendUtf8Lines(files[2], dict.coLines);
    files[3] = tableBytes(dict.plEntries);
    files[4] = tableBytes(dict.eoEntries);
    files[5].resize(ChecksumFileSize);
    for (std::size_t i = 0; i < dict.storedChecksums.size(); ++i)
        qToLittleEndian(dict.storedChecksums[i], files[5].data() + 4 * i);
    appendUtf8Lines(files[6], dict.idLines);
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

    const std::vector<QByteArray> content = serializeDictionary(dictionary);
    if (!target.exists())
        return writeNewDataFolder(content, target.filePath(), files);

    // An existing folder keeps its place and has its files replaced, so that it holds the
    // old or the new dictionary at every moment.
    if (const Result<RecoveryOutcome> recovered = recoverDataFolder(target.filePath(), files);
        !recovered)
        return Status::failure(recovered.error());
    DataFolderReplacement replacement(target.filePath(), files);
    for (int i = 0; i < DataFileCount; ++i) {
        if (Status staged = replacement.stage(DataFile(i), content[std::size_t(i)]); !staged)
            return staged;
    }
    return replacement.commit();
}
