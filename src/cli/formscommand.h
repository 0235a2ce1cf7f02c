#pragma once

#include <optional>
#include <string_view>
#include <vector>

// tremvik-cli's `forms pl|eo TEXT|- [--data DIR]` in its own process, without Qt, on a
// folder whose verification stamp still matches (the files read where they lie), and
// `forms-of pl|eo HEADWORD|- [--labels]`. Gives the exit code once it has answered; nothing,
// having printed nothing and read no input, for what it leaves to the full tool (other
// arguments, help, no stamp, a folder an update left unfinished, no Polish morphology or
// index of tables), which answers the same way.
std::optional<int> answerFormsCommand(const std::vector<std::string_view> &arguments);
