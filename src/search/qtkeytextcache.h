#pragma once

#include "entrykeytexts.h"

#include "dict/qtverificationstamp.h"
#include "dict/result.h"

class FileOperations;

// A side's search keys kept beside a folder's verification stamp (see format/keytextcache.h).
QString keyTextCachePath(const VerificationStamp &stamp, Side side);

// Writes the keys file of `side`: `texts` are the side's keys made of `dictionary`, whose
// display texts go with them.
Status writeKeyTextCache(const VerificationStamp &stamp, Side side, const EntryKeyTexts &texts,
                         const Dictionary &dictionary, FileOperations &files);
