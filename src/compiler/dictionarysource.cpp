#include "dictionarysource.h"

#include <QStringDecoder>
#include <QStringList>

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

} // namespace

SourceParseResult parseDictionarySource(const QByteArray &utf8, const QString &fileName)
{
    SourceParseResult result;
    QByteArrayView bytes(utf8);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);

    // Decode line by line so that an encoding error can name its line.
    qsizetype lineNumber = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        ++lineNumber;
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = bytes.size();
        QByteArrayView raw = bytes.sliced(pos, end - pos);
        pos = end + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);

        const auto fail = [&](const QString &reason) {
            result.rows.clear();
            result.error = QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNumber).arg(reason);
            return result;
        };

        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        const QString line = decoder.decode(raw);
        if (decoder.hasError())
            return fail(QStringLiteral("not valid UTF-8"));
        if (isBlank(line) || line.startsWith(u'#'))
            continue;

        const QStringList fields = line.split(u'\t');
        if (fields.size() < 2)
            return fail(QStringLiteral("missing column: expected polish<TAB>esperanto"));
        if (fields.size() > 4)
            return fail(QStringLiteral("too many columns: a field holds a tab"));
        static const char *const names[] = {"Polish word", "Esperanto word", "Polish comment",
                                            "Esperanto comment"};
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (hasControlCharacter(fields[i]))
                return fail(fieldError(names[i], "holds a control character"));
        }
        if (fields[0].isEmpty())
            return fail(fieldError(names[0], "is empty"));
        if (fields[1].isEmpty())
            return fail(fieldError(names[1], "is empty"));

        SourceRow row{fields[0], fields[1], {}, {}};
        if (fields.size() >= 3)
            row.plComment = row.eoComment = fields[2];
        if (fields.size() == 4)
            row.eoComment = fields[3];
        result.rows.push_back(std::move(row));
    }
    return result;
}
