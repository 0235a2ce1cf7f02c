#include "inflectiontables.h"

#include "dict/qtcollation.h"
#include "dict/result.h"

#include <QCoreApplication>
#include <QFile>

std::unique_ptr<PolishFormTables> openInstalledPolishFormTables(QString *error)
{
    const QString folder = QCoreApplication::applicationDirPath();
    return valueOrQtError(PolishFormTables::openInstalled(QFile::encodeName(folder).toStdString()),
                          error);
}

std::unique_ptr<PolishFormTables> openPolishFormTables(const QString &path, QString *error)
{
    return valueOrQtError(PolishFormTables::open(QFile::encodeName(path).toStdString()), error);
}

InflectionTable qtInflectionTableOf(Side side, const QString &headword,
                                    const PolishFormTables *polish)
{
    return inflectionTableOf(side, utf16View(headword), polish);
}

QString qtNoInflectionTableMessage(Side side, const QString &headword)
{
    return QString::fromStdString(noInflectionTableMessage(side, headword.toStdString()));
}
