#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>

// Flushes the standard output; output that never arrived is a failure, not a success: says
// so on stderr and gives 1, else `code`.
inline int exitAfterWritingOutput(int code)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::fprintf(stderr, "tremvik-cli: cannot write the output: %s\n", std::strerror(error));
        return 1;
    }
    return code;
}
