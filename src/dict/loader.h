#pragma once

#include "dictionary.h"

#include <QString>

#include <memory>

struct LoadResult {
    std::shared_ptr<const Dictionary> dictionary; // null on failure
    QString failedFile;                           // the file name, for example "tcrc.bin"
    QString reason;

    bool ok() const { return dictionary != nullptr; }
};

// Loads and verifies the seven data files in `folder`. Either the result holds a
// complete dictionary whose checksums match tcrc.bin, or it says which file failed
// and why; nothing is ever half replaced.
LoadResult loadDictionaryFiles(const QString &folder);
