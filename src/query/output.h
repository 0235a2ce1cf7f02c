#pragma once

#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// What the command-line tool prints: UTF-8 bytes, every line ended by one line feed.

enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

inline void writeOut(std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}
inline void printOut(std::string_view line)
{
    writeOut(line);
    std::fputc('\n', stdout);
}
// "tremvik-cli: MESSAGE" on stderr.
void printError(std::string_view message);

// The line of an entry: ROW, a tab, its text and a line feed.
inline void appendRowLine(std::string &out, std::ptrdiff_t row, std::string_view text)
{
    char number[24];
    const char *end = std::to_chars(number, number + sizeof number, row).ptr;
    out.append(number, std::size_t(end - number));
    out += '\t';
    out += text;
    out += '\n';
}

// Flushes the standard output; output that never arrived is a failure, not a success: says
// so on stderr and gives 1, else `code`.
int exitAfterWritingOutput(int code);

// The query argument "-" reads the queries from standard input instead, one a line (UTF-8,
// LF or CR LF), and answers each in turn after one opening of the folder, with the same
// output as one run per query followed by an empty line. A batch ends with the worst exit
// code of its queries (a usage error above a failure above success).
inline bool isBatchArgument(std::string_view argument)
{
    return argument == "-";
}

// Calls `answer` with each line of standard input (well-formed UTF-8, without its break);
// returns the batch's exit code.
int answerEachLine(const std::function<int(std::string_view query)> &answer);
