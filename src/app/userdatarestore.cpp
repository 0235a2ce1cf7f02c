#include "userdatarestore.h"

#include "desktopservices.h"

#include "datafolder/folderaccess.h"
#include "datafolder/userdatafolder.h"
#include "dict/loader.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString damagedCopyName(const QString &userFolder, const QDateTime &when)
{
    const QString base = u"nv-damaged-"_s + when.toString(u"yyyy-MM-dd-HHmmss"_s);
    QString name = base;
    for (int n = 2; QFileInfo::exists(QDir(userFolder).filePath(name)) ||
                    QFileInfo(QDir(userFolder).filePath(name)).isSymLink();
         ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

QString restoreOfferTitle(Side language)
{
    return language == Side::pl ? u"Uszkodzone słowniki"_s : u"Difektitaj vortaroj"_s;
}

QString restoreOfferText(Side language, const QString &damagedFolder, const QString &keptName)
{
    if (language == Side::pl)
        return u"Twoja kopia słowników jest uszkodzona i nie daje się załadować:\n%1\n\n"
               u"Słowniki zainstalowane z programem są w porządku. Czy przywrócić z nich "
               u"Twoją kopię?\n\nUszkodzona kopia zostanie zachowana obok pod nazwą:\n%2"_s.arg(
                   QDir::toNativeSeparators(damagedFolder), keptName);
    return u"Via kopio de la vortaroj estas difektita kaj ne ŝargeblas:\n%1\n\n"
           u"La vortaroj instalitaj kun la programo estas en ordo. Ĉu restarigi el ili "
           u"vian kopion?\n\nLa difektita kopio restos apude kun la nomo:\n%2"_s.arg(
               QDir::toNativeSeparators(damagedFolder), keptName);
}

QString restoreFailedText(Side language, const QString &why)
{
    return (language == Side::pl ? u"Nie udało się przywrócić słowników: "_s
                                 : u"Ne eblis restarigi la vortarojn: "_s) +
           why;
}

bool offerUserDataRestore(DesktopServices &services, const QString &userFolder,
                          const QString &installedFolder, Side language, const QDateTime &when)
{
    if (installedFolder.isEmpty() || !loadDictionaryFiles(installedFolder).ok())
        return false;
    const QString nv = QDir(userFolder).filePath(u"nv"_s);
    const QString kept = damagedCopyName(userFolder, when);
    if (!services.askYesNo(nullptr, restoreOfferTitle(language),
                           restoreOfferText(language, nv, kept), language))
        return false;
    {
        // No writer may be at work in the copy while it is moved aside.
        const Result<FolderLock> writing = lockForWriting(nv);
        if (!writing || !QDir(userFolder).rename(u"nv"_s, kept)) {
            services.showMessage(nullptr, restoreOfferTitle(language),
                                 restoreFailedText(language, QDir::toNativeSeparators(nv)),
                                 language);
            return false;
        }
    }
    // The record of the copied package belonged to the damaged copy.
    QFile::remove(QDir(userFolder).filePath(u"installed-tcrc.bin"_s));
    const Result<UserDataOutcome> seeded = prepareUserDataFolder(userFolder, installedFolder);
    if (!seeded || !loadDictionaryFiles(nv).ok()) {
        services.showMessage(nullptr, restoreOfferTitle(language),
                             restoreFailedText(language, seeded ? nv : seeded.error()), language);
        return false;
    }
    return true;
}
