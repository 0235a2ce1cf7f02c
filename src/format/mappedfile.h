#pragma once

#include "fileidentity.h"
#include "outcome.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The whole of a regular file in memory: mapped where the system can, else read. Data and
// derived files are only ever replaced by renaming, never cut short in place, so a map
// stays whole unless another program truncates the file while it is read.
class MappedFile {
public:
    // How the file will be read: at a few places, or all over (then its pages are mapped
    // in at once instead of one fault at a time), or copied into memory, never mapped, when
    // a file cut short meanwhile must be a short read, not a fault in the middle of reading.
    enum class Access { sparse, throughout, copied };
    // A failure ("PATH: not a regular file") when the file cannot be opened, is not a regular
    // file, is larger than `maxBytes` (when that is not negative) or cannot be read.
    static Outcome<std::unique_ptr<MappedFile>>
    open(const std::string &path, Access access = Access::sparse, std::int64_t maxBytes = -1);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    std::string_view bytes() const { return {m_data, std::size_t(m_size)}; }
    // Maps in the pages of `part` (bytes of this file) at once, when the file is mapped: for a
    // part that will be read all over while the rest is read at a few places.
    void mapIn(std::string_view part) const;
    // Lets the pages of `part` go from this process's memory (they stay in the system's file
    // cache and come back when read): for a file checked whole and then read seldom.
    void release(std::string_view part) const;
    const std::string &path() const { return m_path; }
    // The identity of the file that was opened (not of whatever its name names now); on
    // Windows, taken by name just after it was read.
    const FileIdentity &identity() const { return m_identity; }

private:
    MappedFile() = default;
    std::string m_path;
    const char *m_data = nullptr;
    std::int64_t m_size = 0;
    bool m_mapped = false;
    FileIdentity m_identity;
    std::string m_read; // the bytes where the file could not be mapped
};
