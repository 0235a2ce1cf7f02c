#include "verificationstamp.h"

#include "dictionary.h"
#include "fileoperations.h"
#include "format/linelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <bit>
#include <chrono>

namespace {

std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString canonicalFolder(const QString &folder)
{
    const QString canonical =
        QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical;
}

QString stampPathOfCanonical(const QString &canonical)
{
    return verificationStampFolder() + u'/' +
           QString::fromStdString(stampFileName(canonical.toUtf8().toStdString()));
}

} // namespace

Result<FolderIdentity> folderIdentity(const QString &folder)
{
    std::string failed;
    const std::optional<FolderIdentity> ids = folderIdentity(localPath(folder), &failed);
    if (!ids)
        return Result<FolderIdentity>::failure(
            QFile::decodeName(QByteArray::fromStdString(failed)) +
            QStringLiteral(" is not a regular file"));
    return *ids;
}

QString verificationStampFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/verified");
}

QString verificationStampPath(const QString &folder)
{
    return stampPathOfCanonical(canonicalFolder(folder));
}

Result<VerificationStamp> matchingVerificationStamp(const QString &folder)
{
    const QString canonical = canonicalFolder(folder);
    VerificationStamp stamp;
    stamp.stampPath = stampPathOfCanonical(canonical);
    std::string whyNot;
    std::optional<MatchedStamp> matched = matchStampFile(
        localPath(folder), canonical.toUtf8().toStdString(), localPath(stamp.stampPath), &whyNot);
    if (!matched)
        return Result<VerificationStamp>::failure(QString::fromStdString(whyNot));
    stamp.matched = std::move(*matched);
    return stamp;
}

Status writeVerificationStamp(const QString &folder, const FolderIdentity &before,
                              const Dictionary &dictionary, const LineStartIndexes &indexes,
                              FileOperations &files, qint64 settleNs)
{
    const Result<FolderIdentity> after = folderIdentity(folder);
    if (!after)
        return Status::success();
    VerifiedContents contents;
    contents.checksums = dictionary.storedChecksums;
    const LineList *const stores[3] = {&dictionary.plLines, &dictionary.eoLines,
                                       &dictionary.coLines};
    for (std::size_t s = 0; s < 3; ++s) {
        contents.lineStarts[s] = indexes[s];
        contents.lineCounts[s] = quint64(stores[s]->count());
    }
    contents.entryCounts = {quint64(dictionary.plEntries.size()),
                            quint64(dictionary.eoEntries.size())};
    const QString canonical = canonicalFolder(folder);
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::optional<std::string> out = stampForVerifiedFolder(
        canonical.toUtf8().toStdString(), before, *after, now, settleNs, contents);
    if (!out)
        return Status::success(); // nothing this load can vouch for
    const QString stampPath = stampPathOfCanonical(canonical);
    const QString stampFolder = QFileInfo(stampPath).absolutePath();
    if (!QDir().mkpath(stampFolder))
        return Status::failure(QStringLiteral("cannot make %1").arg(stampFolder));
    // Not flushed: the stamp only saves work, and whatever a crash leaves of it fails its
    // hashes and is not believed; waiting for the disk would cost a first run more than the
    // rest of the stamp.
    return replaceFileWhole(files, stampPath, QByteArrayView(out->data(), qsizetype(out->size())),
                            Flush::never);
}
