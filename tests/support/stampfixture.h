#pragma once

#include "dictfixture.h"

#include "dict/fileoperations.h"
#include "dict/loader.h"
#include "dict/qtdatafiles.h"
#include "dict/qtverificationstamp.h"

#include <QDir>
#include <QString>
#include <QThread>

namespace fixture {

// Copies the seven data files of `from` into the new folder `to`.
inline QString dataFolderCopy(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &file : dataFiles())
        writeFile(QDir(to).filePath(file), readFile(QDir(from).filePath(file)));
    return to;
}

// Copies the data files of `from` into the new folder `to`, loads it and stamps it as the
// command-line tool does, without the tool's settling time: a test that changes a file
// afterwards waits for the clock first.
inline QString stampedCopy(const QString &from, const QString &to)
{
    dataFolderCopy(from, to);
    QThread::msleep(20); // the copy's change times lie in the past of the clock below
    const Result<FolderIdentity> before = qtFolderIdentity(to);
    LineStartIndexes indexes;
    const LoadResult loaded = loadDictionaryFiles(to, &indexes);
    if (!before || !loaded.ok())
        qFatal("cannot load %s", qPrintable(to));
    const Status written =
        writeVerificationStamp(to, *before, *loaded.dictionary, indexes, systemFileOperations(), 0);
    if (!written)
        qFatal("%s", qPrintable(written.error()));
    return to;
}

} // namespace fixture
