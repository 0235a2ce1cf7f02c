#include "keytextcache.h"

#include "format/keytextcache.h"

#include "dict/entrytext.h"
#include "dict/fileoperations.h"

#include <QFile>

QString keyTextCachePath(const VerificationStamp &stamp, Side side)
{
    return QFile::decodeName(QByteArray::fromStdString(
        keyCachePath(QFile::encodeName(stamp.stampPath).toStdString(), side)));
}

Status writeKeyTextCache(const VerificationStamp &stamp, Side side, const EntryKeyTexts &texts,
                         const Dictionary &dictionary, FileOperations &files)
{
    const qsizetype count = texts.count();
    std::vector<qsizetype> textStarts;
    textStarts.reserve(std::size_t(count) + 1);
    std::string text;
    QString entry;
    for (qsizetype row = 0; row < count; ++row) {
        textStarts.push_back(qsizetype(text.size()));
        entryTextInto(dictionary, side, row, entry);
        const QByteArray bytes = entry.toUtf8();
        text.append(bytes.constData(), std::size_t(bytes.size()));
    }
    textStarts.push_back(qsizetype(text.size()));
    const std::string out = keyCacheBytes(stamp.matched.digest, texts.view(), textStarts, text);
    return replaceFileWhole(files, keyTextCachePath(stamp, side),
                            QByteArrayView(out.data(), qsizetype(out.size())));
}

std::unique_ptr<MappedKeyTexts> MappedKeyTexts::open(const VerificationStamp &stamp, Side side)
{
    std::unique_ptr<MappedKeyTexts> cache(new MappedKeyTexts);
    // Mapped, not read: a search reads the keys once, and this cache file is only ever
    // replaced by renaming, never cut short in place.
    cache->m_file = MappedFile::open(QFile::encodeName(keyTextCachePath(stamp, side)).toStdString(),
                                     nullptr, MappedFile::Access::throughout);
    if (!cache->m_file)
        return nullptr;
    // The texts too, though only the keys are read here: a file with a damaged text is not
    // believed, so that the search that follows writes it anew for the front end.
    const std::optional<KeyCacheContents> contents = keyCacheContents(
        cache->m_file->bytes(), stamp.matched.digest, quint64(stamp.entryCount(side)), true);
    if (!contents)
        return nullptr;
    const KeyTextsView *const view = &contents->keys;
    EntryKeyTexts &texts = cache->m_texts;
    texts.borrowedStarts = view->starts;
    texts.keys = QString::fromRawData(reinterpret_cast<const QChar *>(view->keys.data()),
                                      qsizetype(view->keys.size()));
    return cache;
}
