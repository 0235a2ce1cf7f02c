#include "inputlines.h"

#include "format/utf8text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

int answerEachInputLine(std::FILE *input, const std::function<int(std::u16string_view)> &answer,
                        const std::function<void(std::string_view)> &print,
                        const std::function<void(const std::string &)> &printError)
{
    enum { Ok = 0, Failure = 1, Usage = 2 };
    int worst = Ok;
    std::string line;
    std::u16string query;
    std::size_t number = 0;
    const auto answerLine = [&] {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        int code = Ok;
        if (!utf8ToUtf16(line, query)) {
            printError("tremvik-cli: line " + std::to_string(number) +
                       " of the standard input is not valid UTF-8");
            code = Usage;
        } else {
            std::u16string_view text = query;
            if (!text.empty() && text.front() == u'\xFEFF')
                text.remove_prefix(1);
            code = answer(text);
        }
        print("\n");
        worst = std::max(worst, code);
        line.clear();
    };
    char buffer[1 << 16];
    errno = 0;
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, input)) {
        const std::string_view bytes(buffer, read);
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos;
             start = end + 1) {
            line.append(bytes.substr(start, end - start));
            answerLine();
        }
        line.append(bytes.substr(start));
    }
    if (std::ferror(input)) {
        // A folder given as the input is a mistake in the command; anything else that
        // breaks the reading off is a failure.
        const bool folder = errno == EISDIR;
        printError(folder ? std::string("tremvik-cli: the standard input is a folder; give the "
                                        "queries one a line")
                          : "tremvik-cli: the standard input cannot be read: " +
                                std::string(std::strerror(errno)));
        return std::max(worst, int(folder ? Usage : Failure));
    }
    if (!line.empty())
        answerLine();
    return worst;
}
