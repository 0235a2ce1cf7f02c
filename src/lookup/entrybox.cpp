#include "entrybox.h"

#include "dict/entrytext.h"

QString entryBoxTitle(Side side)
{
    return side == Side::pl ? QStringLiteral("Hasło") : QStringLiteral("Vorto");
}

QString entryBoxText(const Dictionary &dictionary, Side side, qsizetype row)
{
    QString text = entryText(dictionary, side, row);
    const qsizetype open = text.indexOf(u" (");
    if (open >= 0)
        text[open] = u'\n';
    return text;
}
