#include "shownseparators.h"

#include <algorithm>

bool hasTextSeparator(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return isTextSeparator(c.unicode()); });
}

QString withSeparatorsShown(QStringView text)
{
    QString shown = text.toString();
    for (QChar &c : shown) {
        if (isTextSeparator(c.unicode()))
            c = QChar(ShownLineBreak);
    }
    return shown;
}
