#include "qtxsystem.h"

QString qtConvertXSystem(QString text)
{
    const std::u16string converted = convertXSystem(
        std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())));
    return QString(reinterpret_cast<const QChar *>(converted.data()), qsizetype(converted.size()));
}
