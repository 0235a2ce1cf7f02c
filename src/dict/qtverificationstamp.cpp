#include "qtverificationstamp.h"

#include "dictionary.h"
#include "fileoperations.h"
#include "format/linelist.h"
#include "query/cachefiles.h"
#include "query/readfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <bit>
#include <chrono>

namespace {

std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

std::string canonicalFolder(const QString &folder)
{
    return ::canonicalFolder(localPath(folder));
}

} // namespace

namespace {

QString localReason(const std::string &reason)
{
    return QFile::decodeName(QByteArray::fromStdString(reason));
}

} // namespace

Result<FolderIdentity> qtFolderIdentity(const QString &folder)
{
    return resultOf(folderIdentity(localPath(folder)), localReason);
}

QString verificationStampFolder()
{
    return QFile::decodeName(QByteArray::fromStdString(stampCacheFolder()));
}

QString verificationStampPath(const QString &folder)
{
    return QFile::decodeName(
        QByteArray::fromStdString(stampPathOfCanonical(canonicalFolder(folder))));
}

Result<VerificationStamp> matchingVerificationStamp(const QString &folder)
{
    const std::string local = localPath(folder);
    const std::string canonical = canonicalFolder(local);
    const std::string stampPath = stampPathOfCanonical(canonical);
    if (stampPath.empty())
        return Result<VerificationStamp>::failure(QStringLiteral(
            "no cache folder (neither XDG_CACHE_HOME nor HOME is an absolute path)"));
    VerificationStamp stamp;
    stamp.stampPath = QFile::decodeName(QByteArray::fromStdString(stampPath));
    Result<MatchedStamp> matched = resultOf(matchStampFile(local, canonical, stampPath));
    if (!matched)
        return Result<VerificationStamp>::failure(matched.error());
    stamp.matched = std::move(matched).value();
    return stamp;
}

Status writeVerificationStamp(const QString &folder, const FolderIdentity &before,
                              const Dictionary &dictionary, const LineStartIndexes &indexes,
                              FileOperations &files, qint64 settleNs)
{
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
    const std::string canonical = canonicalFolder(folder);
    const std::optional<std::string> out =
        stampAfterVerifying(localPath(folder), canonical, before, contents, settleNs);
    if (!out)
        return Status::success(); // nothing this load can vouch for
    const std::string stampPath = stampPathOfCanonical(canonical);
    if (stampPath.empty())
        return Status::success(); // no cache folder: nothing is cached
    // Not flushed: the stamp only saves work, and whatever a crash leaves of it fails its
    // hashes and is not believed; waiting for the disk would cost a first run more than the
    // rest of the stamp.
    return qtReplaceCacheFile(files, QFile::decodeName(QByteArray::fromStdString(stampPath)),
                              QByteArrayView(out->data(), qsizetype(out->size())), Flush::never);
}
