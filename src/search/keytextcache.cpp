#include "keytextcache.h"

#include "dict/fileoperations.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace {

constexpr char Magic[8] = {'T', 'V', 'K', 'E', 'Y', 'S', '0', '2'};
constexpr int DigestBytes = 20;
// Magic, stamp digest, byte order mark and padding, entry count, key length.
constexpr qsizetype HeaderBytes = 8 + DigestBytes + 4 + 8 + 8;
constexpr quint16 ByteOrderMark = 0xFEFF;
// The starts are kept as the machine's own qsizetype, read in place (8 bytes, aligned).
constexpr qsizetype StartBytes = sizeof(qsizetype);
static_assert(HeaderBytes % sizeof(qsizetype) == 0, "the starts must lie aligned in the map");

} // namespace

QString keyTextCachePath(const VerificationStamp &stamp, Side side)
{
    QString path = stamp.stampPath;
    path.chop(QStringLiteral(".stamp").size());
    return path + (side == Side::pl ? QStringLiteral("-pl.keys") : QStringLiteral("-eo.keys"));
}

Status writeKeyTextCache(const VerificationStamp &stamp, Side side, const EntryKeyTexts &texts,
                         FileOperations &files)
{
    if (stamp.digest.size() != DigestBytes)
        return Status::success(); // keys without a stamp are made again each time
    QByteArray out;
    const qsizetype count = texts.count();
    out.reserve(HeaderBytes + (count + 1) * StartBytes + texts.keys.size() * 2);
    out.append(Magic, 8);
    out.append(stamp.digest);
    const quint16 mark = ByteOrderMark; // the keys are written in this machine's order
    out.append(reinterpret_cast<const char *>(&mark), 2);
    out.append(2, '\0');
    const auto number = [&](auto value) {
        const auto le = qToLittleEndian(value);
        out.append(reinterpret_cast<const char *>(&le), sizeof le);
    };
    number(quint64(count));
    number(quint64(texts.keys.size()));
    // The starts as this machine holds them, so that a search can use them in place.
    const std::span<const qsizetype> starts = texts.startList();
    out.append(reinterpret_cast<const char *>(starts.data()), qsizetype(starts.size_bytes()));
    out.append(reinterpret_cast<const char *>(texts.keys.utf16()), texts.keys.size() * 2);

    return replaceFileWhole(files, keyTextCachePath(stamp, side), out);
}

std::unique_ptr<MappedKeyTexts> MappedKeyTexts::open(const VerificationStamp &stamp, Side side)
{
    std::unique_ptr<MappedKeyTexts> cache(new MappedKeyTexts);
    cache->m_file.setFileName(keyTextCachePath(stamp, side));
    if (!QFileInfo(cache->m_file.fileName()).isFile() || !cache->m_file.open(QIODevice::ReadOnly))
        return nullptr;
    const qint64 size = cache->m_file.size();
    if (size < HeaderBytes)
        return nullptr;
    // Mapped, not read: a search reads the keys once, and this cache file is only ever
    // replaced by renaming, never cut short in place.
    const uchar *const data = cache->m_file.map(0, size);
    if (!data)
        return nullptr;
    quint16 mark = 0;
    std::memcpy(&mark, data + 8 + DigestBytes, 2);
    if (std::memcmp(data, Magic, 8) != 0 ||
        QByteArrayView(data + 8, DigestBytes) != QByteArrayView(stamp.digest) ||
        mark != ByteOrderMark)
        return nullptr;
    const auto count = qFromLittleEndian<quint64>(data + 8 + DigestBytes + 4);
    const auto length = qFromLittleEndian<quint64>(data + 8 + DigestBytes + 12);
    if (count != quint64(stamp.entryCount(side)) ||
        quint64(size) != quint64(HeaderBytes) + (count + 1) * StartBytes + length * 2)
        return nullptr;
    EntryKeyTexts &texts = cache->m_texts;
    const auto *starts = reinterpret_cast<const qsizetype *>(data + HeaderBytes);
    for (quint64 i = 1; i <= count; ++i) {
        // Every entry is followed by its separator, so the starts rise strictly.
        if (starts[i] <= starts[i - 1])
            return nullptr;
    }
    if (starts[0] != 0 || quint64(starts[count]) != length)
        return nullptr;
    texts.borrowedStarts = std::span<const qsizetype>(starts, std::size_t(count + 1));
    const auto *keys = reinterpret_cast<const QChar *>(starts + count + 1);
    texts.keys = QString::fromRawData(keys, qsizetype(length));
    return cache;
}
