#include "updatesettings.h"

#include "dict/qtdatafiles.h"

QString serverBaseFor(const QString &host)
{
    return QStringLiteral("https://") + host + QStringLiteral("/esp/util/tremvik/");
}

QString serverBase()
{
    return serverBaseFor(QStringLiteral(TREMVIK_SERVER_HOST));
}

QString authorMailAddress()
{
    return QStringLiteral(TREMVIK_AUTHOR_MAIL);
}

QString downloadPageUrl(const QString &base)
{
    return base + QStringLiteral("index.php");
}

QString dataFileUrl(const QString &base, int fileIndex)
{
    return base + dataDir() + dataFiles().at(fileIndex);
}

QString letterLink(const QString &address)
{
    return QStringLiteral("mailto:") + address + QStringLiteral(" ?Subject=Tremvik3");
}

QString letterFailedTitle(Side side)
{
    return side == Side::pl ? QStringLiteral("List do autora") : QStringLiteral("Letero al aŭtoro");
}

QString letterFailedText(Side side, const QString &address)
{
    return (side == Side::pl ? QStringLiteral("Nie udało się otworzyć programu pocztowego.\n"
                                              "Napisz do autora na adres:\n\n")
                             : QStringLiteral("Ne eblis malfermi retpoŝtan programon.\n"
                                              "Skribu al la aŭtoro je la adreso:\n\n")) +
           address;
}
