#include "dictionarybuilder.h"

#include "dict/collation.h"
#include "dict/datafiles.h"
#include "datafolder/datafolderreplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Collects distinct texts into a line store, each the first time it is seen.
class StoreBuilder {
public:
    qint32 add(const QString &text)
    {
        const auto it = m_index.constFind(text);
        if (it != m_index.cend())
            return *it;
        const auto line = qint32(m_lines.count());
        m_lines.append(text);
        m_index.insert(text, line);
        return line;
    }
    LineList take() { return std::move(m_lines); }

private:
    LineList m_lines;
    QHash<QString, qint32> m_index;
};

// Drops every entry identical to an earlier one: identical texts share a line, so
// identical entries have identical numbers.
void dropRepeatedEntries(std::vector<DictEntry> &entries)
{
    std::set<std::tuple<qint32, qint32, qint32>> seen;
    const auto repeated = [&](const DictEntry &e) {
        return !seen.insert(std::tuple(e.head, e.trans, e.comment)).second;
    };
    entries.erase(std::remove_if(entries.begin(), entries.end(), repeated), entries.end());
}

// Sorts by the keys of the headword, then by its exact text (so that `Kot` and `kot`
// stay apart), and keeps the source's order among the entries of one headword: the row
// the author put first is the one a lookup selects.
void sortAndMerge(std::vector<DictEntry> &entries, const LineList &heads)
{
    dropRepeatedEntries(entries);
    std::vector<QString> headKeys(std::size_t(heads.count()));
    for (qsizetype i = 0; i < heads.count(); ++i)
        toCollationKeys(heads.at(i), headKeys[std::size_t(i)]);

    const auto less = [&](const DictEntry &a, const DictEntry &b) {
        if (a.head == b.head)
            return false;
        if (int c = compareKeys(headKeys[std::size_t(a.head)], headKeys[std::size_t(b.head)]))
            return c < 0;
        return compareKeys(heads.at(a.head), heads.at(b.head)) < 0;
    };
    std::stable_sort(entries.begin(), entries.end(), less);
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

Dictionary buildDictionary(const std::vector<SourceRow> &rows, const QString &programId,
                           const QStringList &notice)
{
    StoreBuilder polish, esperanto, comments;
    Dictionary dict;
    dict.plEntries.reserve(rows.size());
    dict.eoEntries.reserve(rows.size());
    const auto commentLine = [&](const QString &text) {
        return text.isEmpty() ? NoComment : comments.add(text);
    };
    for (const SourceRow &row : rows) {
        const qint32 pl = polish.add(row.polish);
        const qint32 eo = esperanto.add(row.esperanto);
        dict.plEntries.push_back({pl, eo, commentLine(row.plComment)});
        dict.eoEntries.push_back({eo, pl, commentLine(row.eoComment)});
    }
    dict.plLines = polish.take();
    dict.eoLines = esperanto.take();
    dict.coLines = comments.take();
    dict.idLines.append(programId);
    for (const QString &line : notice)
        dict.idLines.append(line);

    sortAndMerge(dict.plEntries, dict.plLines);
    sortAndMerge(dict.eoEntries, dict.eoLines);

    dict.storedChecksums = dict.computeChecksums();
    return dict;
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
    if (target.exists()) {
        if (Status checked = checkExistingFolder(target, dir); !checked)
            return checked;
    }
    const QDir parent = target.dir();
    if (!parent.exists() && !QDir().mkpath(parent.path()))
        return Status::failure(QStringLiteral("cannot create the folder %1").arg(parent.path()));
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
