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

SourceParseResult parseDictionarySource(const QByteArray &utf8, const QString &fileName)
{
    SourceParseResult result;
    QByteArrayView bytes(utf8);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype lineNumber = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        ++lineNumber;
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = bytes.size();
        SourceRow row;
        QString reason;
        const SourceLine kind = parseSourceLine(bytes.sliced(pos, end - pos), row, reason);
        pos = end + 1;
        if (kind == SourceLine::invalid) {
            result.rows.clear();
            result.error = lineError(fileName, lineNumber, reason);
            return result;
        }
        if (kind == SourceLine::row)
            result.rows.push_back(std::move(row));
    }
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
            if (bytes.startsWith("\xEF\xBB\xBF"))
                bytes = bytes.sliced(3);
            first = false;
        }
        qsizetype pos = 0;
        while (pos < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', pos);
            if (end < 0) {
                if (!atEnd)
                    break;
                end = bytes.size();
            }
            ++lineNumber;
            if (end - pos > MaxSourceLineBytes) {
                result.error =
                    lineError(path, lineNumber,
                              QStringLiteral("line longer than %1 bytes").arg(MaxSourceLineBytes));
                return result;
            }
            SourceRow row;
            QString reason;
            const SourceLine kind = parseSourceLine(bytes.sliced(pos, end - pos), row, reason);
            pos = end + 1;
            if (kind == SourceLine::invalid) {
                result.error = lineError(path, lineNumber, reason);
                return result;
            }
            if (kind == SourceLine::row) {
                ++result.rows;
                addRow(std::move(row));
            }
        }
        if (atEnd)
            return result;
        const qsizetype rest = bytes.size() - std::min(pos, bytes.size());
        if (rest > MaxSourceLineBytes) {
            result.error =
                lineError(path, lineNumber + 1,
                          QStringLiteral("line longer than %1 bytes").arg(MaxSourceLineBytes));
            return result;
        }
        buffer = QByteArray(bytes.sliced(bytes.size() - rest).data(), rest);
    }
}
