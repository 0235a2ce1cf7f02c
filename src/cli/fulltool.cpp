#include "fulltool.h"

#include "quickquery.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <limits.h>
#include <unistd.h>

namespace {

// The folder of this program's file.
std::string ownFolder()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string self(path, std::size_t(n));
    return self.substr(0, self.rfind('/'));
}

} // namespace

int execFullTool(char *argv[], const std::string &dataFolder)
{
    // Installed, the full tool lies in its own folder relative to this one; in the build
    // tree it lies beside it.
    const std::string folder = ownFolder();
    std::string tool = TREMVIK_FULL_TOOL_INSTALLED;
    if (!folder.empty()) {
        const std::string candidates[] = {folder + '/' + TREMVIK_FULL_TOOL_FROM_BINDIR,
                                          folder + '/' + TREMVIK_FULL_TOOL_NAME};
        for (const std::string &candidate : candidates) {
            if (::access(candidate.c_str(), X_OK) == 0) {
                tool = candidate;
                break;
            }
        }
    }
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
