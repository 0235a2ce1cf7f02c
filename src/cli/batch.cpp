#include "batch.h"

#include "arguments.h"

#include "query/output.h"

int answerEachLine(const std::function<int(const QString &query)> &answer)
{
    return answerEachLine([&](std::string_view line) { return answer(argumentText(line)); });
}
