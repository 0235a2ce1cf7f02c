/*
 * Builds a small fixed dictionary and moves raw bytes to and from files for the tests. A
 * dictionary is serialized into one byte array per data file, and each array is written under its
 * own name. An input or output error ends the test program through qFatal, so callers have no
 * result to check.
 */
#pragma once

#include "dict/datafiles.h"
#include "dict/dictionarybuilder.h"

#include <QDir>
#include <QFile>

// Small dictionaries written straight into a folder, for tests that need real files.
namespace fixture {

// Two rows share the word "język" with different translations, and "kot" has no qualifiers, so
// repeated words and empty fields are both covered.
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

// Replaces any earlier content. Empty bytes leave an empty file, and a short write counts as a
// failure.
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

inline Dictionary sampleDictionary()
{
    return buildDictionary(sampleRows(), QStringLiteral("Tremvik test"));
}

} // namespace fixture
