#include "inflectedforms.h"

#include "dict/result.h"

#include <QCoreApplication>
#include <QFile>

HeadwordTable headwordTableOf(const Dictionary &dictionary, Side side)
{
    return {&dictionary, side, std::ptrdiff_t(dictionary.entryCount(side)),
            [](const void *d, Side s, std::ptrdiff_t row) {
                return utf16View(static_cast<const Dictionary *>(d)->headword(s, row));
            }};
}

HeadwordTable headwordTableOf(const DataFolderReader &reader, Side side)
{
    return HeadwordTable::of(reader.files(), side);
}

std::unique_ptr<PolishMorphology> openInstalledPolishMorphology(QString *error)
{
    const QString folder = QCoreApplication::applicationDirPath();
    return valueOrQtError(PolishMorphology::openInstalled(QFile::encodeName(folder).toStdString()),
                          error);
}

std::unique_ptr<PolishMorphology> openPolishMorphology(const QString &path, QString *error)
{
    return valueOrQtError(PolishMorphology::open(QFile::encodeName(path).toStdString()), error);
}
