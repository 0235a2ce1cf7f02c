#pragma once

#include "dict/dictionary.h"

#include <QDateTime>
#include <QString>

class DesktopServices;
class QWidget;

// The name the damaged copy is kept under beside the restored one: "nv-damaged-" and the
// local date and time of the restore ("nv-damaged-2027-01-04-213000"), with "-2", "-3"
// ... after it when that name is taken.
QString damagedCopyName(const QString &userFolder, const QDateTime &when);

// The per-user copy in `userFolder`/nv does not load. When the installed dictionary in
// `installedFolder` verifies, the user is told so in `language` and asked whether to
// restore it; on Yes the damaged copy is renamed aside (damagedCopyName, never deleted)
// and the installed dictionary copied in its place. True when the folder then holds a
// copy that loads; false (nothing changed unless a step failed after the rename, which
// keeps the damaged copy all the same) when there is nothing to restore from, the user
// declined or the restore failed.
bool offerUserDataRestore(DesktopServices &services, const QString &userFolder,
                          const QString &installedFolder, Side language,
                          const QDateTime &when = QDateTime::currentDateTime());

// The texts of the offer and of a failed restore.
QString restoreOfferTitle(Side language);
QString restoreOfferText(Side language, const QString &damagedFolder, const QString &keptName);
QString restoreFailedText(Side language, const QString &why);
