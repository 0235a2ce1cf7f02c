#include "keytextcache.h"

#include "keycachefile.h"

#include "dict/fileoperations.h"

#include <QFile>

QString keyTextCachePath(const VerificationStamp &stamp, Side side)
{
    return QFile::decodeName(QByteArray::fromStdString(
        keyCachePath(QFile::encodeName(stamp.stampPath).toStdString(), side)));
}

Status writeKeyTextCache(const VerificationStamp &stamp, Side side, const EntryKeyTexts &texts,
                         FileOperations &files)
{
    const std::string header =
        keyCacheHeader(stamp.matched.digest, quint64(texts.count()), quint64(texts.keys.size()));
    QByteArray out;
    const std::span<const qsizetype> starts = texts.startList();
    out.reserve(qsizetype(header.size() + starts.size_bytes()) + texts.keys.size() * 2);
    out.append(header.data(), qsizetype(header.size()));
    // The starts as this machine holds them, so that a search can use them in place.
    out.append(reinterpret_cast<const char *>(starts.data()), qsizetype(starts.size_bytes()));
    out.append(reinterpret_cast<const char *>(texts.keys.utf16()), texts.keys.size() * 2);
    return replaceFileWhole(files, keyTextCachePath(stamp, side), out);
}

std::unique_ptr<MappedKeyTexts> MappedKeyTexts::open(const VerificationStamp &stamp, Side side)
{
    std::unique_ptr<MappedKeyTexts> cache(new MappedKeyTexts);
    // Mapped, not read: a search reads the keys once, and this cache file is only ever
    // replaced by renaming, never cut short in place.
    cache->m_file =
        MappedFile::open(QFile::encodeName(keyTextCachePath(stamp, side)).toStdString());
    if (!cache->m_file)
        return nullptr;
    const std::optional<KeyTextsView> view = keyTextsInCache(
        cache->m_file->bytes(), stamp.matched.digest, quint64(stamp.entryCount(side)));
    if (!view)
        return nullptr;
    EntryKeyTexts &texts = cache->m_texts;
    texts.borrowedStarts = view->starts;
    texts.keys = QString::fromRawData(reinterpret_cast<const QChar *>(view->keys.data()),
                                      qsizetype(view->keys.size()));
    return cache;
}
