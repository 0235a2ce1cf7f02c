#pragma once

#include "compiler/dictionarybuilder.h"
#include "dict/qtdatafiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <numeric>

// Small dictionaries written straight into a folder, for tests that need real files.
namespace fixture {

inline std::vector<SourceRow> sampleRows()
{
    return {
        {QStringLiteral("dom"), QStringLiteral("domo"), QStringLiteral("U"), QStringLiteral("U")},
        {QStringLiteral("kot"), QStringLiteral("kato"), {}, {}},
        {QStringLiteral("żaba"), QStringLiteral("rano"), QStringLiteral("zool."),
         QStringLiteral("zool.")},
        {QStringLiteral("język"), QStringLiteral("lingvo"), QStringLiteral("lingw."), {}},
        {QStringLiteral("język"), QStringLiteral("lango"), QStringLiteral("anat."), {}},
    };
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Writes the seven files of `dict` into `folder`, which must exist.
inline void writeDictionary(const QString &folder, const Dictionary &dict)
{
    const std::vector<QByteArray> files = serializeDictionary(dict);
    for (int i = 0; i < DataFileCount; ++i)
        writeFile(dataFilePath(folder, DataFile(i)), files[std::size_t(i)]);
}

inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Every file of a folder, name and content, for comparing a folder byte for byte.
inline QByteArray folderBytes(const QString &folder)
{
    QByteArray all;
    for (const QString &name : filesIn(folder))
        all += name.toUtf8() + ':' + readFile(QDir(folder).filePath(name)) + '\n';
    return all;
}

inline QByteArray folderBytes(const std::vector<QByteArray> &files)
{
    QByteArray all;
    QStringList names = dataFiles();
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return names[a] < names[b]; });
    for (int i : order)
        all += names[i].toUtf8() + ':' + files[std::size_t(i)] + '\n';
    return all;
}

inline Dictionary sampleDictionary()
{
    return buildDictionary(sampleRows(), QStringLiteral("Tremvik test"));
}

} // namespace fixture
