#include "dictionarysource.h"

#include <QFile>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace {

QString lineError(const QString &fileName, qsizetype lineNumber, const QString &reason)
{
    return QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNumber).arg(reason);
}

// Opens `path` for reading when it is a regular file; else an error saying why not.
QString openRegularFile(const QString &path, QFile &file)
{
#if !defined(_WIN32)
    // Not blocking: opening a pipe with no writer would wait for one forever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        file.setFileName(path);
        file.open(QIODevice::ReadOnly); // for the system's own words
        return file.errorString();
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return QStringLiteral("not a regular file; give the source file itself");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
#else
    if (!QFileInfo(path).isFile())
        return QStringLiteral("not a regular file; give the source file itself");
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
#endif
    return {};
}

} // namespace

SourceLine qtParseSourceLine(QByteArrayView raw, SourceRow &row, QString &reason)
{
    SourceFields fields;
    std::string why;
    switch (parseSourceLine(std::string_view(raw.data(), std::size_t(raw.size())), fields, why)) {
    case SourceLineKind::skipped:
        return SourceLine::skipped;
    case SourceLineKind::invalid:
        reason = QString::fromStdString(why);
        return SourceLine::invalid;
    case SourceLineKind::row:
        break;
    }
    const auto text = [](std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    };
    row.polish = text(fields.polish());
    row.esperanto = text(fields.esperanto());
    row.plComment = text(fields.polishComment());
    row.eoComment = text(fields.esperantoComment());
    row.fieldCount = fields.count;
    return SourceLine::row;
}

namespace {

// Reads the lines of a source block by block: each row goes to `addRow`, each bad or
// overlong line to `problem` ("FILE:LINE: reason"), which says whether to go on (a build
// stops at the first; a check reports them all).
struct LineReader {
    const QString &fileName;
    const std::function<void(SourceRow &&)> &addRow;
    const std::function<bool(const QString &)> &problem;
    qsizetype lineNumber = 0;
    bool skipping = false; // within an overlong line, up to its end
    bool stopped = false;

    void report(qsizetype line, const QString &reason)
    {
        stopped = !problem(lineError(fileName, line, reason));
    }
    void reportTooLong(qsizetype line)
    {
        report(line, QStringLiteral("line longer than %1 bytes").arg(MaxSourceLineBytes));
    }

    // Takes the lines of `bytes` that end in it (and the last one too when `atEnd`) and
    // returns how many bytes it took; an unfinished line waits for the next block.
    qsizetype take(QByteArrayView bytes, bool atEnd)
    {
        constexpr auto maxLine = qsizetype(MaxSourceLineBytes);
        qsizetype pos = 0;
        while (pos < bytes.size() && !stopped) {
            qsizetype end = bytes.indexOf('\n', pos);
            if (end < 0) {
                if (!atEnd) {
                    if (skipping)
                        return bytes.size();
                    if (bytes.size() - pos > maxLine) {
                        reportTooLong(++lineNumber);
                        skipping = true;
                        return bytes.size();
                    }
                    return pos;
                }
                end = bytes.size();
            }
            const qsizetype next = std::min(end + 1, bytes.size());
            if (skipping) { // the end of a line already reported
                skipping = false;
                pos = next;
                continue;
            }
            ++lineNumber;
            if (end - pos > maxLine) {
                reportTooLong(lineNumber);
                pos = next;
                continue;
            }
            SourceRow row;
            QString reason;
            const SourceLine kind = qtParseSourceLine(bytes.sliced(pos, end - pos), row, reason);
            pos = next;
            if (kind == SourceLine::invalid)
                report(lineNumber, reason);
            else if (kind == SourceLine::row)
                addRow(std::move(row));
        }
        return pos;
    }
};

QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// The first problem ends the reading, and is kept in `error`.
std::function<bool(const QString &)> stopAtFirst(QString &error)
{
    return [&error](const QString &problem) {
        error = problem;
        return false;
    };
}

// Reads the source at `path` through `reader`; an error opening or reading it is given to
// the reader's problem as "FILE: reason".
void readSource(const QString &path, LineReader &reader)
{
    QFile file;
    if (const QString failed = openRegularFile(path, file); !failed.isEmpty()) {
        reader.problem(QStringLiteral("%1: %2").arg(path, failed));
        reader.stopped = true;
        return;
    }
    constexpr qsizetype Block = 1 << 20;
    QByteArray buffer; // the unfinished line, then the block read after it
    bool first = true;
    for (;;) {
        const qsizetype kept = buffer.size();
        buffer.resize(kept + Block);
        const qint64 got = file.read(buffer.data() + kept, Block);
        if (got < 0) {
            reader.problem(QStringLiteral("%1: %2").arg(path, file.errorString()));
            reader.stopped = true;
            return;
        }
        buffer.resize(kept + qsizetype(got));
        const bool atEnd = got == 0;
        QByteArrayView bytes(buffer);
        if (first && bytes.size() < 3 && !atEnd)
            continue; // the byte order mark may still be open
        if (first) {
            bytes = withoutByteOrderMark(bytes);
            first = false;
        }
        const qsizetype taken = reader.take(bytes, atEnd);
        if (reader.stopped || atEnd)
            return;
        buffer = QByteArray(bytes.sliced(taken).data(), bytes.size() - taken);
    }
}

} // namespace

SourceParseResult parseDictionarySource(const QByteArray &utf8, const QString &fileName)
{
    SourceParseResult result;
    const std::function<void(SourceRow &&)> add = [&](SourceRow &&row) {
        result.rows.push_back(std::move(row));
    };
    const auto problem = stopAtFirst(result.error);
    LineReader reader{fileName, add, problem};
    reader.take(withoutByteOrderMark(utf8), true);
    if (!result.ok())
        result.rows.clear();
    return result;
}

SourceReadResult readDictionarySource(const QString &path,
                                      const std::function<void(SourceRow &&)> &addRow)
{
    SourceReadResult result;
    const std::function<void(SourceRow &&)> counted = [&](SourceRow &&row) {
        ++result.rows;
        addRow(std::move(row));
    };
    const auto problem = stopAtFirst(result.error);
    LineReader reader{path, counted, problem};
    readSource(path, reader);
    return result;
}

qsizetype checkDictionarySource(const QString &path,
                                const std::function<void(qsizetype line, SourceRow &&)> &row,
                                const std::function<void(const QString &)> &problem)
{
    qsizetype problems = 0;
    LineReader *current = nullptr;
    const std::function<void(SourceRow &&)> add = [&](SourceRow &&r) {
        row(current->lineNumber, std::move(r));
    };
    const std::function<bool(const QString &)> report = [&](const QString &text) {
        ++problems;
        problem(text);
        return true;
    };
    LineReader reader{path, add, report};
    current = &reader;
    readSource(path, reader);
    return problems;
}
