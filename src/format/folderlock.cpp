#include "folderlock.h"

#include <algorithm>
#include <thread>

#if defined(_WIN32)
#include <filesystem>
#define NOMINMAX
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#if !defined(F_OFD_SETLK)
#include <sys/file.h>
#endif
#endif

namespace {

// The byte of the lock file each part locks.
long partOffset(FolderLock::Part part)
{
    return part == FolderLock::Part::writing ? 0 : 1;
}

enum class Attempt { held, taken, failed }; // taken: another holder has it now

// Calls `attempt` until it holds the lock or fails, pausing a little longer each time while
// another holder has it, until `deadline`: then the lock is busy.
template <typename TryOnce>
FolderLock::State retryUntil(std::chrono::steady_clock::time_point deadline, TryOnce &&attempt)
{
    auto pause = std::chrono::microseconds(500);
    for (;;) {
        switch (attempt()) {
        case Attempt::held:
            return FolderLock::State::held;
        case Attempt::failed:
            return FolderLock::State::unavailable;
        case Attempt::taken:
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return FolderLock::State::busy;
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(10));
    }
}

} // namespace

std::string FolderLock::lockPath(std::string_view folder)
{
    std::string path(folder.empty() ? std::string_view(".") : folder);
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path + ".lock";
}

FolderLock FolderLock::acquire(std::string_view folder, Part part, Mode mode,
                               std::chrono::milliseconds wait)
{
    FolderLock lock;
    lock.m_part = part;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::string path = lockPath(folder);
#if !defined(_WIN32) && !defined(F_OFD_SETLK)
    // No byte-range locks that belong to an open file here: a file of its own a part.
    if (part == Part::files)
        path += "-files";
#endif
#if defined(_WIN32)
    const std::filesystem::path name(
        std::u8string(reinterpret_cast<const char8_t *>(path.data()), path.size()));
    HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  mode == Mode::exclusive ? OPEN_ALWAYS : OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return lock;
    lock.m_handle = handle;
    lock.m_state = retryUntil(deadline, [&] {
        OVERLAPPED at{};
        at.Offset = DWORD(partOffset(part));
        const DWORD flags =
            LOCKFILE_FAIL_IMMEDIATELY | (mode == Mode::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
        return ::LockFileEx(handle, flags, 0, 1, 0, &at) ? Attempt::held : Attempt::taken;
    });
    return lock;
#else
    // Writers make the lock file; a reader uses it where it is, and leaves nothing beside
    // folders it only reads (a reader before the first writer needs no lock).
    int fd =
        ::open(path.c_str(), O_RDWR | O_CLOEXEC | (mode == Mode::exclusive ? O_CREAT : 0), 0666);
    if (fd < 0 && mode == Mode::shared)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return lock;
    lock.m_fd = fd;
    lock.m_state = retryUntil(deadline, [&] {
#if defined(F_OFD_SETLK)
        // Locks of the open file, not of the process: two in one process exclude each other
        // as two processes' do, and closing another descriptor of the file drops neither.
        struct flock range {};
        range.l_type = short(mode == Mode::exclusive ? F_WRLCK : F_RDLCK);
        range.l_whence = SEEK_SET;
        range.l_start = partOffset(part);
        range.l_len = 1;
        const bool locked = ::fcntl(fd, F_OFD_SETLK, &range) == 0;
#else
        const bool locked =
            ::flock(fd, (mode == Mode::exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
#endif
        if (locked)
            return Attempt::held;
        // Anything but another holder (a read-only file cannot be locked exclusively): as if
        // there were no lock file.
        const bool taken =
            errno == EAGAIN || errno == EACCES || errno == EINTR || errno == EWOULDBLOCK;
        return taken ? Attempt::taken : Attempt::failed;
    });
    if (lock.m_state == State::unavailable)
        lock.release();
    return lock;
#endif
}

FolderLock::FolderLock(FolderLock &&other) noexcept
{
    *this = std::move(other);
}

FolderLock &FolderLock::operator=(FolderLock &&other) noexcept
{
    if (this != &other) {
        release();
#if defined(_WIN32)
        m_handle = other.m_handle;
        other.m_handle = nullptr;
#else
        m_fd = other.m_fd;
        other.m_fd = -1;
#endif
        m_part = other.m_part;
        m_state = other.m_state;
        other.m_state = State::unavailable;
    }
    return *this;
}

FolderLock::~FolderLock()
{
    release();
}

void FolderLock::release()
{
    // Closing the file drops its lock.
#if defined(_WIN32)
    if (m_handle)
        ::CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
#else
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
#endif
    m_state = State::unavailable;
}
