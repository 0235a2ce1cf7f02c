/*
 * Writes, flushes, renames and removes files and folders, and reads regular files back whole,
 * reporting failures as a Status with a readable message. The flush in writeFile covers a file's
 * content, while syncFolder covers the names in a folder, so a lasting replacement is a write with
 * Flush::toDisk, a rename, then syncFolder. Cache files take their own route: replaceCacheFile
 * chooses the steps, and an adapter carries them out and remembers the first failure.
 */
#include "fileoperations.h"

#include "query/cachefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Pushes what the system holds of an open file down to the disk.
bool syncHandle(int handle)
{
#if defined(Q_OS_WIN)
    return _commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

} // namespace

// Truncates whatever is at `path`, and a failure after opening removes the file, so the old
// content is lost either way; write under a temporary name to keep it.
Status FileOperations::writeFile(const QString &path, QByteArrayView bytes, Flush flush)
{
    QFile file(path);
    // Unbuffered, so that a full disk is reported by the write that meets it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return Status::failure(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    const auto abandon = [&](const QString &reason) {
        file.close();
        QFile::remove(path);
        return Status::failure(QStringLiteral("cannot write %1: %2").arg(path, reason));
    };
    qint64 written = 0;
    // One write may take fewer bytes than asked: of 10 bytes, 4 taken leave 6 for the next pass.
    // Zero counts as a failure, since the loop would otherwise never end.
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            return abandon(file.errorString());
        written += n;
    }
    if (flush == Flush::toDisk && !syncHandle(file.handle()))
        return abandon(systemError(errno));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return abandon(file.errorString());
    return Status::success();
}

Status FileOperations::syncFolder(const QString &path)
{
#if defined(Q_OS_WIN)
    // NTFS journals its folder entries; there is no handle to flush.
    Q_UNUSED(path);
    return Status::success();
#else
    // An empty path stands for the working directory, which open() needs spelled as a dot.
    const QByteArray native = QFile::encodeName(path.isEmpty() ? QStringLiteral(".") : path);
    const int handle = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return Status::failure(QStringLiteral("cannot open %1: %2").arg(path, systemError(errno)));
    const bool synced = ::fsync(handle) == 0;
    // Saved before close(), which may overwrite errno.
    const int syncError = errno;
    ::close(handle);
    if (!synced)
        return Status::failure(
            QStringLiteral("cannot flush %1: %2").arg(path, systemError(syncError)));
    return Status::success();
#endif
}

Status FileOperations::rename(const QString &from, const QString &to)
{
    std::error_code code;
    // Replaces a file already at `to`, which QFile::rename would refuse to do.
    std::filesystem::rename(nativePath(from), nativePath(to), code);
    if (code) {
        return Status::failure(QStringLiteral("cannot rename %1 to %2: %3")
                                   .arg(from, to, QString::fromLocal8Bit(code.message())));
    }
    return Status::success();
}

Status FileOperations::remove(const QString &path)
{
    std::error_code code;
    // A missing file sets no error code, so removing it again counts as success.
    std::filesystem::remove(nativePath(path), code);
    if (code) {
        return Status::failure(QStringLiteral("cannot remove %1: %2")
                                   .arg(path, QString::fromLocal8Bit(code.message())));
    }
    return Status::success();
}

Status FileOperations::makeFolder(const QString &path)
{
    // Creates one level only: a missing parent or a folder that already exists is a failure.
    if (QDir().mkdir(path))
        return Status::success();
    return Status::failure(QStringLiteral("cannot create the folder %1").arg(path));
}

Status FileOperations::removeFolder(const QString &path)
{
    if (QDir().rmdir(path))
        return Status::success();
    return Status::failure(QStringLiteral("cannot remove the folder %1").arg(path));
}

FileOperations &systemFileOperations()
{
    static FileOperations operations;
    return operations;
}

namespace {

// The steps of a cache file's replacement through `files`, keeping the first failure.
class CacheStepsThrough : public CacheFileSteps {
public:
    explicit CacheStepsThrough(FileOperations &files) : m_files(files) {}
    Status failure = Status::success();

    bool makeFolders(const std::string &folder) override
    {
        const QString path = QFile::decodeName(QByteArray::fromStdString(folder));
        if (QDir().mkpath(path))
            return true;
        return fail(Status::failure(QStringLiteral("cannot make %1").arg(path)));
    }
    bool writeNew(const std::string &path, std::string_view bytes, bool toDisk) override
    {
        return fail(m_files.writeFile(QFile::decodeName(QByteArray::fromStdString(path)),
                                      QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                      toDisk ? Flush::toDisk : Flush::never));
    }
    bool rename(const std::string &from, const std::string &to) override
    {
        return fail(m_files.rename(QFile::decodeName(QByteArray::fromStdString(from)),
                                   QFile::decodeName(QByteArray::fromStdString(to))));
    }
    // The result is dropped, so a file that cannot be removed is not recorded as a failure.
    void remove(const std::string &path) override
    {
        (void)m_files.remove(QFile::decodeName(QByteArray::fromStdString(path)));
    }

private:
    // Answers whether no step reported here has failed so far: after one failure, a later step
    // returns false even if it worked. `failure` converts to true while it still holds success, so
    // the test below lets only the first failure in.
    bool fail(Status status)
    {
        if (!status && failure)
            failure = std::move(status);
        return failure.ok();
    }
    FileOperations &m_files;
};

} // namespace

Status qtReplaceCacheFile(FileOperations &files, const QString &path, QByteArrayView bytes,
                          Flush flush)
{
    CacheStepsThrough steps(files);
    const bool replaced = replaceCacheFile(
        QFile::encodeName(path).toStdString(),
        std::string_view(bytes.data(), std::size_t(bytes.size())), flush == Flush::toDisk, steps);
    // When the replacement returns false with no step failure recorded, steps.failure still holds
    // success, so a failure is made here.
    if (!replaced && steps.failure)
        return Status::failure(QStringLiteral("cannot write %1").arg(path));
    return steps.failure;
}

// The caller names the file beforehand, and on success it is left open for reading. The kind is
// checked before opening, since opening a named pipe can block until a writer appears.
Status openRegularFile(QFile &file, QIODevice::OpenMode extra)
{
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return Status::failure(QStringLiteral("no such file"));
    if (!info.isFile())
        return Status::failure(QStringLiteral("not a regular file"));
    if (!file.open(QIODevice::ReadOnly | extra))
        return Status::failure(file.errorString());
    return Status::success();
}

Result<QByteArray> readRegularFile(const QString &path)
{
    QFile file(path);
    if (const Status opened = openRegularFile(file); !opened)
        return Result<QByteArray>::failure(opened.error());
    // Read, not mapped: a file cut short while it is read is then a short read, never a
    // fault in the middle of decoding.
    QByteArray content = file.readAll();
    // readAll() returns what it got even after an error, so this check is what tells a failed read
    // from an empty or short file.
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(file.errorString());
    return content;
}
