#include "notebooktext.h"

#include "dict/shownseparators.h"

qsizetype notebookLineCount(QStringView text)
{
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++breaks;
    }
    const bool lastLineEmpty = text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r');
    return breaks + 1 - (lastLineEmpty ? 1 : 0);
}

QString notebookLine(QStringView text)
{
    QString line = withSeparatorsShown(text);
    for (QChar &c : line) {
        const char16_t u = c.unicode();
        if (u >= 0xFDD0 && u <= 0xFDEF)
            c = QChar(QChar::ReplacementCharacter);
    }
    return line;
}
