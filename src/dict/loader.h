#pragma once

#include "dictionary.h"
#include "format/linelist.h"
#include "qtdatafiles.h"

#include <QString>

#include <memory>

struct LoadResult {
    std::shared_ptr<const Dictionary> dictionary; // null on failure
    QString failedFile;                           // the file name, for example "tcrc.bin"
    QString reason;
    QString failedPath; // where that file was read from

    bool ok() const { return dictionary != nullptr; }
    // "tcrc.bin: shorter than 24 bytes".
    QString message() const;
};

// Loads and verifies the seven data files in `folder` by the one verifier of the format
// (readDataFolder). Either the result holds a complete dictionary whose checksums match
// tcrc.bin, or it says which file failed and why; nothing is ever half replaced.
// With `indexes`, also gives where each line of the three text stores starts in its file.
LoadResult loadDictionaryFiles(const QString &folder, LineStartIndexes *indexes = nullptr);
// Verifies the seven data files in `folder` as loadDictionaryFiles does, one file at a time,
// keeping none of them: the same failure, or a result without a dictionary and without a
// failed file when they verify.
LoadResult verifyDictionaryFiles(const QString &folder);
// The same with each file read from a path of its own: a set that is still being put
// together from several names can be verified before it is put in place.
LoadResult loadDictionaryFiles(const DataFilePaths &paths, LineStartIndexes *indexes = nullptr);
