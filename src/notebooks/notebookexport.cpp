#include "notebookexport.h"

#include <QStringList>

namespace {

QStringList linesOf(QStringView text)
{
    QString normal = text.toString();
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    QStringList lines = normal.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the rule of the notebook's count: an empty last line is none
    return lines;
}

QString cardField(QString field)
{
    field.replace(u'\t', u' '); // a tab typed into the notebook would start another field
    field = field.trimmed();
    if (field.contains(u'"'))
        return u'"' + field.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return field;
}

} // namespace

QByteArray notebookTextFile(QStringView text)
{
#ifdef Q_OS_WIN
    const QString lineEnd = QStringLiteral("\r\n");
#else
    const QString lineEnd = QStringLiteral("\n");
#endif
    QString file;
    for (const QString &line : linesOf(text))
        file += line + lineEnd;
    return file.toUtf8();
}

NotebookEntry notebookEntry(QStringView line)
{
    const qsizetype colon = line.indexOf(u" : ");
    if (colon < 0)
        return {line.trimmed().toString(), {}, {}};
    NotebookEntry entry{line.left(colon).trimmed().toString(), {}, {}};
    QStringView rest = line.sliced(colon + 3);
    // The comment: from the " (" whose parenthesis the last ")" closes.
    while (rest.endsWith(u' '))
        rest.chop(1);
    if (rest.endsWith(u')')) {
        int depth = 0;
        for (qsizetype i = rest.size() - 1; i > 0; --i) {
            if (rest[i] == u')')
                ++depth;
            else if (rest[i] == u'(' && --depth == 0) {
                if (rest[i - 1] == u' ') {
                    entry.translation = rest.left(i - 1).trimmed().toString();
                    entry.comment = rest.sliced(i + 1, rest.size() - i - 2).toString();
                    return entry;
                }
                break;
            }
        }
    }
    entry.translation = rest.trimmed().toString();
    return entry;
}

QByteArray ankiCards(QStringView text)
{
    QString cards = QStringLiteral("#separator:tab\n#html:false\n"
                                   "#columns:headword\ttranslation\tcomment\n");
    for (const QString &line : linesOf(text)) {
        if (line.trimmed().isEmpty())
            continue;
        const NotebookEntry entry = notebookEntry(line);
        cards += cardField(entry.headword) + u'\t' + cardField(entry.translation) + u'\t' +
                 cardField(entry.comment) + u'\n';
    }
    return cards.toUtf8();
}
