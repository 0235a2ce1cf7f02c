#pragma once

#include "entrykeytexts.h"

#include "dict/result.h"
#include "dict/verificationstamp.h"

#include <QFile>

#include <memory>

class FileOperations;

// A side's search keys kept beside a folder's verification stamp, so that a one-shot search
// scans one buffer straight from the file instead of building it. The file names the stamp
// it was made under; a changed folder has another stamp, and its keys are made anew.
QString keyTextCachePath(const VerificationStamp &stamp, Side side);

Status writeKeyTextCache(const VerificationStamp &stamp, Side side, const EntryKeyTexts &texts,
                         FileOperations &files);

// The keys of a cache file, mapped: they live as long as this object.
class MappedKeyTexts {
public:
    // Null when there is no file for this stamp, or it is not whole.
    static std::unique_ptr<MappedKeyTexts> open(const VerificationStamp &stamp, Side side);
    const EntryKeyTexts &texts() const { return m_texts; }

private:
    MappedKeyTexts() = default;
    QFile m_file;
    EntryKeyTexts m_texts;
};
