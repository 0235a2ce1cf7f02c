#include "dictionarysource.h"

#include <QFile>
#include <QStringDecoder>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace {

QString fieldError(const char *column, const char *problem)
{
    return QStringLiteral("%1 %2").arg(QLatin1StringView(column), QLatin1StringView(problem));
}

// A field may hold no control character (C0, DEL or C1): they would break the line stores
// or show as nothing.
bool hasControlCharacter(QStringView field)
{
    for (QChar c : field) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return true;
    }
    return false;
}

bool isBlank(QStringView line)
{
    for (QChar c : line) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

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

SourceLine parseSourceLine(QByteArrayView raw, SourceRow &row, QString &reason)
{
    if (raw.endsWith('\r'))
        raw.chop(1);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    const QString line = decoder.decode(raw);
    if (decoder.hasError()) {
        reason = QStringLiteral("not valid UTF-8");
        return SourceLine::invalid;
    }
    if (isBlank(line) || line.startsWith(u'#'))
        return SourceLine::skipped;

    const auto fail = [&](const QString &why) {
        reason = why;
        return SourceLine::invalid;
    };
    QStringView fields[4];
    qsizetype count = 0;
    for (const QStringView field : QStringView(line).tokenize(u'\t')) {
        if (count == 4)
            return fail(QStringLiteral("too many columns: a field holds a tab"));
        fields[count++] = field;
    }
    if (count < 2)
        return fail(QStringLiteral("missing column: expected polish<TAB>esperanto"));
    static const char *const names[] = {"Polish word", "Esperanto word", "Polish comment",
                                        "Esperanto comment"};
    for (qsizetype i = 0; i < count; ++i) {
        if (hasControlCharacter(fields[i]))
            return fail(fieldError(names[i], "holds a control character"));
    }
    if (fields[0].isEmpty())
        return fail(fieldError(names[0], "is empty"));
    if (fields[1].isEmpty())
        return fail(fieldError(names[1], "is empty"));

    row.polish = fields[0].toString();
    row.esperanto = fields[1].toString();
    row.plComment = count >= 3 ? fields[2].toString() : QString();
    row.eoComment = count == 4 ? fields[3].toString() : row.plComment;
    return SourceLine::row;
}

namespace {

// What parseLines leaves: how many bytes of the view it took (the whole lines), or an error.
struct ParsedLines {
    qsizetype taken = 0;
    QString error;
};

// Parses the lines of `bytes` that end in it (and the last one too when `atEnd`), giving each
// row to `addRow` and counting lines in `lineNumber`; stops at the first invalid or overlong
// line.
ParsedLines parseLines(QByteArrayView bytes, bool atEnd, const QString &fileName,
                       qsizetype &lineNumber, const std::function<void(SourceRow &&)> &addRow)
{
    const auto tooLong = [&](qsizetype line) {
        return lineError(fileName, line,
                         QStringLiteral("line longer than %1 bytes").arg(MaxSourceLineBytes));
    };
    ParsedLines parsed;
    qsizetype &pos = parsed.taken;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0) {
            if (!atEnd) {
                // The unfinished line waits for the next block, unless it is too long already.
                if (bytes.size() - pos > MaxSourceLineBytes)
                    parsed.error = tooLong(lineNumber + 1);
                return parsed;
            }
            end = bytes.size();
        }
        ++lineNumber;
        if (end - pos > MaxSourceLineBytes) {
            parsed.error = tooLong(lineNumber);
            return parsed;
        }
        SourceRow row;
        QString reason;
        const SourceLine kind = parseSourceLine(bytes.sliced(pos, end - pos), row, reason);
        pos = std::min(end + 1, bytes.size());
        if (kind == SourceLine::invalid) {
            parsed.error = lineError(fileName, lineNumber, reason);
            return parsed;
        }
        if (kind == SourceLine::row)
            addRow(std::move(row));
    }
    return parsed;
}

QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

} // namespace

SourceParseResult parseDictionarySource(const QByteArray &utf8, const QString &fileName)
{
    SourceParseResult result;
    qsizetype lineNumber = 0;
    result.error =
        parseLines(withoutByteOrderMark(utf8), true, fileName, lineNumber, [&](SourceRow &&row) {
            result.rows.push_back(std::move(row));
        }).error;
    if (!result.ok())
        result.rows.clear();
    return result;
}

SourceReadResult readDictionarySource(const QString &path,
                                      const std::function<void(SourceRow &&)> &addRow)
{
    SourceReadResult result;
    QFile file;
    if (const QString failed = openRegularFile(path, file); !failed.isEmpty()) {
        result.error = QStringLiteral("%1: %2").arg(path, failed);
        return result;
    }
    constexpr qsizetype Block = 1 << 20;
    QByteArray buffer; // the unfinished line, then the block read after it
    qsizetype lineNumber = 0;
    bool first = true;
    const auto counted = [&](SourceRow &&row) {
        ++result.rows;
        addRow(std::move(row));
    };
    for (;;) {
        const qsizetype kept = buffer.size();
        buffer.resize(kept + Block);
        const qint64 got = file.read(buffer.data() + kept, Block);
        if (got < 0) {
            result.error = QStringLiteral("%1: %2").arg(path, file.errorString());
            return result;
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
        const ParsedLines parsed = parseLines(bytes, atEnd, path, lineNumber, counted);
        if (!parsed.error.isEmpty()) {
            result.error = parsed.error;
            return result;
        }
        if (atEnd)
            return result;
        buffer = QByteArray(bytes.sliced(parsed.taken).data(), bytes.size() - parsed.taken);
    }
}
