#include "mappedfile.h"

#include <cerrno>
#include <cstdio>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(_WIN32)
namespace {

bool readWhole(const std::string &path, std::string &to)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    to.clear();
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        to.append(buffer, n);
    const bool complete = !std::ferror(file);
    std::fclose(file);
    return complete;
}

} // namespace
#endif

Outcome<std::unique_ptr<MappedFile>> MappedFile::open(const std::string &path, Access access,
                                                      std::int64_t maxBytes)
{
    std::unique_ptr<MappedFile> file(new MappedFile);
    file->m_path = path;
    const auto fail = [&](const std::string &what) {
        return Outcome<std::unique_ptr<MappedFile>>::failure(path + ": " + what);
    };
#if !defined(_WIN32)
    // Not blocking: the name could meanwhile be a pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail("cannot be opened");
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && maxBytes >= 0 && std::int64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
    if (regular)
        file->m_identity = openFileIdentity(fd).value_or(FileIdentity{});
    if (regular && st.st_size > 0 && access != Access::copied) {
        int flags = MAP_SHARED;
#if defined(MAP_POPULATE)
        if (access == Access::throughout)
            flags |= MAP_POPULATE;
#endif
        void *map = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, flags, fd, 0);
        if (map != MAP_FAILED) {
            file->m_data = static_cast<const char *>(map);
            file->m_size = std::int64_t(st.st_size);
            file->m_mapped = true;
        }
    }
    // Not mapped: read from the file opened and checked above.
    bool complete = regular;
    if (regular && !file->m_mapped) {
        // Straight into the buffer; a file that grows meanwhile is read to its new end.
        std::string &bytes = file->m_read;
        std::size_t done = 0;
        bytes.resize(std::size_t(st.st_size) + 1);
        for (;;) {
            if (done == bytes.size())
                bytes.resize(bytes.size() * 2);
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += std::size_t(n);
            } else if (n == 0 || errno != EINTR) {
                complete = n == 0;
                break;
            }
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (!regular)
        return fail("not a regular file");
    if (!complete)
        return fail("cannot be read");
#else
    (void)access;
    if (!readWhole(path, file->m_read))
        return fail("cannot be read");
    if (maxBytes >= 0 && std::int64_t(file->m_read.size()) > maxBytes)
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    file->m_identity = fileIdentity(path).value_or(FileIdentity{});
#endif
    if (!file->m_mapped) {
        file->m_data = file->m_read.data();
        file->m_size = std::int64_t(file->m_read.size());
    }
    return file;
}

void MappedFile::mapIn(std::string_view part) const
{
#if defined(MADV_WILLNEED)
    if (!m_mapped || part.empty())
        return;
    const long page = ::sysconf(_SC_PAGESIZE);
    const auto from = std::uintptr_t(part.data()) / std::uintptr_t(page) * std::uintptr_t(page);
    const std::size_t size = std::size_t(std::uintptr_t(part.data()) + part.size() - from);
#if defined(MADV_POPULATE_READ)
    if (::madvise(reinterpret_cast<void *>(from), size, MADV_POPULATE_READ) == 0)
        return;
#endif
    // Older kernels: read ahead at least.
    (void)::madvise(reinterpret_cast<void *>(from), size, MADV_WILLNEED);
#else
    (void)part;
#endif
}

void MappedFile::release(std::string_view part) const
{
#if defined(MADV_DONTNEED)
    if (!m_mapped || part.empty())
        return;
    // Only the whole pages inside the part.
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (std::uintptr_t(part.data()) + page - 1) / page * page;
    const std::uintptr_t to = (std::uintptr_t(part.data()) + part.size()) / page * page;
    if (to > from)
        (void)::madvise(reinterpret_cast<void *>(from), std::size_t(to - from), MADV_DONTNEED);
#else
    (void)part;
#endif
}

MappedFile::~MappedFile()
{
#if !defined(_WIN32)
    if (m_mapped)
        ::munmap(const_cast<char *>(m_data), std::size_t(m_size));
#endif
}
