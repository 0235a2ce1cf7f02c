#include "fileidentity.h"

#if defined(_WIN32)
#include <chrono>
#include <filesystem>
#else
#include <sys/stat.h>
#endif

#if !defined(_WIN32)
namespace {

std::optional<FileIdentity> identityOf(const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    FileIdentity id;
    id.size = std::int64_t(st.st_size);
#if defined(__APPLE__)
    id.modifiedNs = std::int64_t(st.st_mtimespec.tv_sec) * 1'000'000'000 + st.st_mtimespec.tv_nsec;
    id.changedNs = std::int64_t(st.st_ctimespec.tv_sec) * 1'000'000'000 + st.st_ctimespec.tv_nsec;
#else
    id.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    id.changedNs = std::int64_t(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
#endif
    id.inode = std::uint64_t(st.st_ino);
    id.device = std::uint64_t(st.st_dev);
    return id;
}

} // namespace

std::optional<FileIdentity> openFileIdentity(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return identityOf(st);
}
#endif

std::optional<FileIdentity> fileIdentity(const std::string &path)
{
#if defined(_WIN32)
    FileIdentity id;
    // No change time or file number here: size and modification time only.
    std::error_code error;
    const std::filesystem::path file(
        std::u8string(reinterpret_cast<const char8_t *>(path.data()), path.size()));
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    id.size = std::int64_t(std::filesystem::file_size(file, error));
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    id.modifiedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    id.changedNs = id.modifiedNs;
    return id;
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
#endif
}

Outcome<FolderIdentity> folderIdentity(std::string_view folder)
{
    FolderIdentity ids;
    for (int k = 0; k < DataFileCount; ++k) {
        const std::string path = pathInFolder(folder, dataFileNames[std::size_t(k)]);
        const std::optional<FileIdentity> id = fileIdentity(path);
        if (!id)
            return Outcome<FolderIdentity>::failure(path + " is not a regular file");
        ids[std::size_t(k)] = *id;
    }
    return ids;
}
