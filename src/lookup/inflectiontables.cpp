#include "inflectiontables.h"

#include "dict/qtcollation.h"

#include <QCoreApplication>
#include <QFile>

namespace {

std::unique_ptr<PolishFormTables> withQtError(Outcome<std::unique_ptr<PolishFormTables>> opened,
                                              QString *error)
{
    if (!opened && error)
        *error = QString::fromStdString(opened.error());
    return std::move(opened).valueOr(nullptr);
}

} // namespace

std::unique_ptr<PolishFormTables> openInstalledPolishFormTables(QString *error)
{
    const QString folder = QCoreApplication::applicationDirPath();
    return withQtError(PolishFormTables::openInstalled(QFile::encodeName(folder).toStdString()),
                       error);
}

std::unique_ptr<PolishFormTables> openPolishFormTables(const QString &path, QString *error)
{
    return withQtError(PolishFormTables::open(QFile::encodeName(path).toStdString()), error);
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
