#include "qtkeytextcache.h"

#include "format/keytextcache.h"

#include "dict/fileoperations.h"
#include "dict/qtentrytext.h"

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
    std::vector<KeyStart> textStarts;
    textStarts.reserve(std::size_t(count) + 1);
    std::string text;
    QString entry;
    for (qsizetype row = 0; row < count; ++row) {
        if (text.size() > MaxKeyBytes)
            return Status::failure(QStringLiteral("the texts do not fit a keys file"));
        textStarts.push_back(KeyStart(text.size()));
        entryTextInto(dictionary, side, row, entry);
        const QByteArray bytes = entry.toUtf8();
        text.append(bytes.constData(), std::size_t(bytes.size()));
    }
    if (text.size() > MaxKeyBytes)
        return Status::failure(QStringLiteral("the texts do not fit a keys file"));
    textStarts.push_back(KeyStart(text.size()));
    const std::string out =
        keyCacheBytes(stamp.matched.digest, side, {texts.view(), textStarts, text});
    return qtReplaceCacheFile(files, keyTextCachePath(stamp, side),
                              QByteArrayView(out.data(), qsizetype(out.size())));
}
