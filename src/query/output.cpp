#include "output.h"

#include "format/utf8text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

void printError(std::string_view message)
{
    std::string line = "tremvik-cli: ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int exitAfterWritingOutput(int code)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::fprintf(stderr, "tremvik-cli: cannot write the output: %s\n", std::strerror(error));
        return 1;
    }
    return code;
}

int answerEachLine(const std::function<int(std::string_view query)> &answer)
{
    int worst = ExitOk;
    std::string line;
    std::u16string decoded;
    long long number = 0;
    const auto answerLine = [&] {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A byte order mark that begins a line is not part of its query.
        if (line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        int code = ExitOk;
        if (!utf8ToUtf16(line, decoded)) {
            printError("line " + std::to_string(number) +
                       " of the standard input is not valid UTF-8");
            code = ExitUsage;
        } else {
            code = answer(line);
        }
        // An empty line ends each answer, so that one with no line or with several can
        // be told from its neighbours.
        std::fputc('\n', stdout);
        worst = std::max(worst, code);
        line.clear();
    };
    char buffer[1 << 16];
    errno = 0;
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, stdin)) {
        const char *at = buffer, *end = buffer + read;
        while (at != end) {
            const char *feed =
                static_cast<const char *>(std::memchr(at, '\n', std::size_t(end - at)));
            if (!feed) {
                line.append(at, end);
                break;
            }
            line.append(at, feed);
            answerLine();
            at = feed + 1;
        }
    }
    if (std::ferror(stdin)) {
        // A folder given as the input is a mistake in the command; anything else that
        // breaks the reading off is a failure.
        const bool folder = errno == EISDIR;
        printError(folder
                       ? std::string("the standard input is a folder; give the queries one a line")
                       : "the standard input cannot be read: " + std::string(std::strerror(errno)));
        return std::max(worst, int(folder ? ExitUsage : ExitFailure));
    }
    if (!line.empty())
        answerLine();
    return worst;
}
