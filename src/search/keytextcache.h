#pragma once

#include "entrykeytexts.h"

#include "dict/result.h"
#include "dict/verificationstamp.h"
#include "format/mappedfile.h"

#include <memory>

class FileOperations;

// A side's search keys kept beside a folder's verification stamp (see format/keytextcache.h).
QString keyTextCachePath(const VerificationStamp &stamp, Side side);

// Writes the keys file of `side`: `texts` are the side's keys made of `dictionary`, whose
// display texts go with them.
Status writeKeyTextCache(const VerificationStamp &stamp, Side side, const EntryKeyTexts &texts,
                         const Dictionary &dictionary, FileOperations &files);

// The keys of a cache file, mapped: they live as long as this object.
class MappedKeyTexts {
public:
    // Null when there is no file for this stamp, or it is not whole: a block of it does not
    // match its hash.
    static std::unique_ptr<MappedKeyTexts> open(const VerificationStamp &stamp, Side side);
    const EntryKeyTexts &texts() const { return m_texts; }

private:
    MappedKeyTexts() = default;
    std::unique_ptr<MappedFile> m_file;
    EntryKeyTexts m_texts;
};
