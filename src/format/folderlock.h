#pragma once

#include <chrono>
#include <string>
#include <string_view>

// The lock of one data folder, an advisory lock on the file "NAME.lock" beside it (beside,
// not inside: a new folder is renamed into place whole). It has two parts:
//  - `writing`, held exclusively by whoever changes the folder (a build, the update, the copy
//    of the installed dictionary, the recovery of a replacement cut short) for the whole of
//    its work, so that leftovers found while it is free are a crash's, not a writer's;
//  - `files`, held shared by a reader while it opens or loads the files, and exclusively by
//    a writer only while it renames files into place, so a reader never sees half of a set
//    and never waits for a writer's downloads or staging, only for its renames.
// Locks bind only processes of this program; they go with the process. Writers make the
// lock file and leave it; readers only use it. Where there is none (no writer came yet) or
// it cannot be made (a folder this user cannot change, like the installed one), nothing is
// locked: no writer of this user can change that folder meanwhile.
class FolderLock {
public:
    enum class Part { writing, files };
    enum class Mode { shared, exclusive };
    enum class State { held, busy, unavailable };

    // Waits up to `wait` for `part` of the lock of `folder` (a path in the system's
    // encoding of file names): held, or busy when another holder kept it all that time, or
    // unavailable when the lock file cannot be opened.
    static FolderLock acquire(std::string_view folder, Part part, Mode mode,
                              std::chrono::milliseconds wait);
    // The lock file of `folder`.
    static std::string lockPath(std::string_view folder);

    FolderLock(FolderLock &&other) noexcept;
    FolderLock &operator=(FolderLock &&other) noexcept;
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock();

    State state() const { return m_state; }
    bool held() const { return m_state == State::held; }
    void release();

private:
    FolderLock() = default;
#if defined(_WIN32)
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    Part m_part = Part::writing;
    State m_state = State::unavailable;
};

// How long a writer waits for another writer or for readers, and a reader for a writer's
// renames, before it gives up.
inline constexpr std::chrono::milliseconds FolderLockWait{60'000};
