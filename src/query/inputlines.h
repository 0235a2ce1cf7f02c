#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// The queries of a batch ("-" in place of the query): the lines of a stream, UTF-8, LF or
// CR LF, each answered in turn and followed by an empty line, so that an answer of no line
// or of several can be told from its neighbours. A line that is not UTF-8 is refused
// (exit code 2) and the batch goes on; a leading byte order mark is dropped from each line.
// The batch ends with the worst exit code of its queries (a usage error above a failure
// above success), or of reading the stream.

// Answers each line of `input` (UTF-16) by `answer`, which gives its exit code; `print`
// writes the output, `printError` a line of the standard error (without its line feed).
int answerEachInputLine(std::FILE *input, const std::function<int(std::u16string_view)> &answer,
                        const std::function<void(std::string_view)> &print,
                        const std::function<void(const std::string &)> &printError);
