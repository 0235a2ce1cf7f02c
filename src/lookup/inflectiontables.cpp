#include "inflectiontables.h"

#include "dict/qtcollation.h"

#include <QCoreApplication>
#include <QFile>

namespace {

std::unique_ptr<PolishFormTables> withQtError(std::unique_ptr<PolishFormTables> tables,
                                              const std::string &why, QString *error)
{
    if (!tables && error)
        *error = QString::fromStdString(why);
    return tables;
}

} // namespace

std::unique_ptr<PolishFormTables> openInstalledPolishFormTables(QString *error)
{
    std::string why;
    const QString folder = QCoreApplication::applicationDirPath();
    return withQtError(
        PolishFormTables::openInstalled(QFile::encodeName(folder).toStdString(), &why), why, error);
}

std::unique_ptr<PolishFormTables> openPolishFormTables(const QString &path, QString *error)
{
    std::string why;
    return withQtError(PolishFormTables::open(QFile::encodeName(path).toStdString(), &why), why,
                       error);
}

InflectionTable inflectionTableOf(Side side, const QString &headword,
                                  const PolishFormTables *polish)
{
    return inflectionTableOf(side, utf16View(headword), polish);
}

QString noInflectionTableMessage(Side side, const QString &headword)
{
    return QString::fromStdString(noInflectionTableMessage(side, headword.toStdString()));
}
