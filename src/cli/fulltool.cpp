#include "fulltool.h"

#include "format/datafiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <limits.h>
#include <unistd.h>

namespace {

// The folder of this program's file; empty when the system does not say.
std::string ownFolder()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string self(path, std::size_t(n));
    return self.substr(0, self.rfind('/'));
}

// Whether the five files a load of `folder` reads into memory hold 4 MB or more: enough
// fresh memory for huge pages to pay.
bool isLargeFolder(const std::string &folder)
{
    std::uintmax_t bytes = 0;
    for (int file = 0; file <= int(DataFile::EsperantoEntries); ++file) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(
            pathInFolder(folder, dataFileNames[std::size_t(file)]), error);
        bytes += error ? 0 : size;
    }
    return bytes >= 4u * 1024 * 1024;
}

} // namespace

int execFullTool(char *argv[], const std::string &dataFolder)
{
    // The full tool of this installation only: where it lies relative to this program's own
    // file (the build tree mirrors the installed layout), never one of another prefix.
    const std::string folder = ownFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "tremvik-cli: cannot find the full tool: /proc/self/exe: %s\n",
                     std::strerror(errno));
        return 1;
    }
    std::string tool =
        std::filesystem::path(folder + '/' + TREMVIK_FULL_TOOL_FROM_BINDIR).lexically_normal();
    // A full load of a large folder fills fresh memory several times its files' size (some
    // 60 MB for 500,000 entries); on glibc, huge pages for malloc's blocks (where the kernel
    // grants them on request) take a third of its page faults and about 40 % of its time.
    // Below a few megabytes clearing whole huge pages costs more than it saves. A setting
    // of the user's own is left as it is.
    if (isLargeFolder(dataFolder))
        ::setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 0);
    argv[0] = tool.data();
    ::execv(tool.c_str(), argv);
    const int error = errno;
    std::fprintf(stderr, "tremvik-cli: cannot start %s: %s\n", tool.c_str(), std::strerror(error));
    return 1;
}
