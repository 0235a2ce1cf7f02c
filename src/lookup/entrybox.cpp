#include "entrybox.h"

QString entryBoxTitle(Side side)
{
    return side == Side::pl ? QStringLiteral("Hasło") : QStringLiteral("Vorto");
}
