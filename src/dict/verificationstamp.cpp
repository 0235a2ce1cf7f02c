#include "verificationstamp.h"

#include "dictionary.h"
#include "fileoperations.h"
#include "linebreaks.h"
#include "loader.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <chrono>
#include <cstring>
#include <limits>

#if defined(Q_OS_WIN)
#else
#include <sys/stat.h>
#endif

namespace {

constexpr char Magic[8] = {'T', 'V', 'S', 'T', 'A', 'M', 'P', '1'};
constexpr int IdentityBytes = 5 * 8;
constexpr int MaxPathBytes = 16384;

Result<FileIdentity> identityOf(const QString &path)
{
    FileIdentity id;
#if defined(Q_OS_WIN)
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return Result<FileIdentity>::failure(path + QStringLiteral(" is not a regular file"));
    id.size = info.size();
    id.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
    id.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000;
#else
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return Result<FileIdentity>::failure(path + QStringLiteral(" is not a regular file"));
    id.size = qint64(st.st_size);
#if defined(Q_OS_DARWIN)
    id.modifiedNs = qint64(st.st_mtimespec.tv_sec) * 1'000'000'000 + st.st_mtimespec.tv_nsec;
    id.changedNs = qint64(st.st_ctimespec.tv_sec) * 1'000'000'000 + st.st_ctimespec.tv_nsec;
#else
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    id.changedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
#endif
    id.inode = quint64(st.st_ino);
    id.device = quint64(st.st_dev);
#endif
    return id;
}

QString canonicalFolder(const QString &folder)
{
    const QString canonical =
        QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical;
}

// Little-endian writing and reading of the stamp's fields.
class Writer {
public:
    void bytes(const void *data, qsizetype size)
    {
        m_out.append(static_cast<const char *>(data), size);
    }
    template <typename T> void number(T value)
    {
        const T le = qToLittleEndian(value);
        bytes(&le, sizeof le);
    }
    QByteArray &out() { return m_out; }

private:
    QByteArray m_out;
};

class Reader {
public:
    explicit Reader(QByteArrayView data) : m_data(data) {}
    bool bytes(void *to, qsizetype size)
    {
        if (size < 0 || m_pos + size > m_data.size())
            return false;
        std::memcpy(to, m_data.data() + m_pos, std::size_t(size));
        m_pos += size;
        return true;
    }
    template <typename T> bool number(T &value)
    {
        if (!bytes(&value, sizeof value))
            return false;
        value = qFromLittleEndian(value);
        return true;
    }
    qsizetype position() const { return m_pos; }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

void writeIdentity(Writer &w, const FileIdentity &id)
{
    w.number(id.size);
    w.number(id.modifiedNs);
    w.number(id.changedNs);
    w.number(id.inode);
    w.number(id.device);
}

bool readIdentity(Reader &r, FileIdentity &id)
{
    return r.number(id.size) && r.number(id.modifiedNs) && r.number(id.changedNs) &&
           r.number(id.inode) && r.number(id.device);
}

} // namespace

Result<FolderIdentity> folderIdentity(const QString &folder)
{
    FolderIdentity ids;
    for (int k = 0; k < DataFileCount; ++k) {
        Result<FileIdentity> id = identityOf(dataFilePath(folder, DataFile(k)));
        if (!id)
            return Result<FolderIdentity>::failure(id.error());
        ids[std::size_t(k)] = *id;
    }
    return ids;
}

namespace {

QString stampPathOfCanonical(const QString &canonical)
{
    const QByteArray name =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/verified/") + QString::fromLatin1(name) + QStringLiteral(".stamp");
}

} // namespace

QString verificationStampPath(const QString &folder)
{
    return stampPathOfCanonical(canonicalFolder(folder));
}

Result<VerificationStamp> matchingVerificationStamp(const QString &folder)
{
    using Failure = Result<VerificationStamp>;
    VerificationStamp stamp;
    const QString canonical = canonicalFolder(folder);
    stamp.stampPath = stampPathOfCanonical(canonical);
    QFile file(stamp.stampPath);
    if (!file.open(QIODevice::ReadOnly))
        return Failure::failure(QStringLiteral("no stamp"));
    const QByteArray head = file.read(MaxPathBytes + 1024);
    Reader r(head);
    char magic[8];
    quint32 pathBytes = 0;
    if (!r.bytes(magic, 8) || std::memcmp(magic, Magic, 8) != 0 || !r.number(pathBytes) ||
        pathBytes > MaxPathBytes)
        return Failure::failure(QStringLiteral("damaged stamp"));
    QByteArray path(qsizetype(pathBytes), Qt::Uninitialized);
    if (!r.bytes(path.data(), path.size()))
        return Failure::failure(QStringLiteral("damaged stamp"));
    if (QString::fromUtf8(path) != canonical)
        return Failure::failure(QStringLiteral("stamp of another folder"));
    FolderIdentity recorded;
    for (FileIdentity &id : recorded) {
        if (!readIdentity(r, id))
            return Failure::failure(QStringLiteral("damaged stamp"));
    }
    for (quint32 &word : stamp.checksums) {
        if (!r.number(word))
            return Failure::failure(QStringLiteral("damaged stamp"));
    }
    std::array<quint64, 5> counts{};
    for (quint64 &count : counts) {
        if (!r.number(count) || count > quint64(MaxEntryCount))
            return Failure::failure(QStringLiteral("damaged stamp"));
    }
    const qsizetype headerSize = r.position();
    stamp.digest =
        QCryptographicHash::hash(QByteArrayView(head).first(headerSize), QCryptographicHash::Sha1);
    qint64 offset = headerSize;
    for (int s = 0; s < 3; ++s) {
        stamp.lineCounts[std::size_t(s)] = qint64(counts[std::size_t(s)]);
        stamp.indexOffsets[std::size_t(s)] = offset;
        offset += (qint64(counts[std::size_t(s)]) + 1) * 4;
    }
    stamp.entryCounts = {qint64(counts[3]), qint64(counts[4])};
    if (file.size() != offset)
        return Failure::failure(QStringLiteral("damaged stamp"));

    const Result<FolderIdentity> current = folderIdentity(folder);
    if (!current)
        return Failure::failure(current.error());
    if (*current != recorded)
        return Failure::failure(QStringLiteral("the files changed"));
    // The checksum words too: a cheap second look at the one file that vouches for the rest.
    QFile crc(dataFilePath(folder, DataFile::Checksums));
    if (!crc.open(QIODevice::ReadOnly))
        return Failure::failure(crc.errorString());
    const QByteArray crcBytes = crc.read(ChecksumFileSize);
    if (crcBytes.size() != ChecksumFileSize ||
        checksumWordsFromBytes(crcBytes.constData()) != stamp.checksums)
        return Failure::failure(QStringLiteral("tcrc.bin changed"));
    return stamp;
}

Status writeVerificationStamp(const QString &folder, const FolderIdentity &before,
                              const Dictionary &dictionary, const LineStartIndexes &indexes,
                              FileOperations &files, qint64 settleNs)
{
    const LineList *const stores[3] = {&dictionary.plLines, &dictionary.eoLines,
                                       &dictionary.coLines};
    for (std::size_t s = 0; s < 3; ++s) {
        // Offsets are 32-bit: a larger store is left without an index, and its folder is
        // verified each time. The index must list the verified load's lines.
        if (indexes[s].empty() || qsizetype(indexes[s].size()) != stores[s]->count() + 1)
            return Status::success();
    }
    const Result<FolderIdentity> after = folderIdentity(folder);
    if (!after || *after != before)
        return Status::success(); // changed while it was read: nothing to vouch for
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const qint64 settled = now - settleNs;
    for (const FileIdentity &id : before) {
        if (id.modifiedNs > settled || id.changedNs > settled)
            return Status::success();
    }

    Writer w;
    w.out().reserve(16 * 1024 +
                    qsizetype(indexes[0].size() + indexes[1].size() + indexes[2].size()) * 4);
    w.bytes(Magic, 8);
    const QString canonical = canonicalFolder(folder);
    const QByteArray path = canonical.toUtf8();
    if (path.size() > MaxPathBytes)
        return Status::success();
    w.number(quint32(path.size()));
    w.bytes(path.constData(), path.size());
    for (const FileIdentity &id : before)
        writeIdentity(w, id);
    for (quint32 word : dictionary.storedChecksums)
        w.number(word);
    for (const auto &index : indexes)
        w.number(quint64(index.size() - 1));
    w.number(quint64(dictionary.plEntries.size()));
    w.number(quint64(dictionary.eoEntries.size()));
    for (const auto &index : indexes) {
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            w.bytes(index.data(), qsizetype(index.size() * sizeof(quint32)));
        } else {
            for (quint32 start : index)
                w.number(start);
        }
    }

    const QString stampPath = stampPathOfCanonical(canonical);
    const QString stampFolder = QFileInfo(stampPath).absolutePath();
    if (!QDir().mkpath(stampFolder))
        return Status::failure(QStringLiteral("cannot make %1").arg(stampFolder));
    return replaceFileWhole(files, stampPath, w.out());
}
