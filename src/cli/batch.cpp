#include "batch.h"

#include "output.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>

int answerEachLine(const std::function<int(const QString &query)> &answer)
{
    int worst = ExitOk;
    QByteArray line;
    qsizetype number = 0;
    const auto answerLine = [&] {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString query = decoder.decode(line);
        int code = ExitOk;
        if (decoder.hasError()) {
            printErr(QStringLiteral("tremvik-cli: line %1 of the standard input is not valid UTF-8")
                         .arg(number));
            code = ExitUsage;
        } else {
            code = answer(query);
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
        for (std::size_t i = 0; i < read; ++i) {
            if (buffer[i] == '\n')
                answerLine();
            else
                line.append(buffer[i]);
        }
    }
    if (std::ferror(stdin)) {
        // A folder given as the input is a mistake in the command; anything else that
        // breaks the reading off is a failure.
        const bool folder = errno == EISDIR;
        printErr(folder ? QStringLiteral("tremvik-cli: the standard input is a folder; give the "
                                         "queries one a line")
                        : QStringLiteral("tremvik-cli: the standard input cannot be read: %1")
                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return std::max(worst, int(folder ? ExitUsage : ExitFailure));
    }
    if (!line.isEmpty())
        answerLine();
    return worst;
}
