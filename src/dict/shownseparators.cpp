#include "shownseparators.h"

#include <algorithm>

bool isTextSeparator(char16_t unit)
{
    return unit == 0x000B || unit == 0x000C || unit == 0x0085 || unit == 0x2028 || unit == 0x2029;
}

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
