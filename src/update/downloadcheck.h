#pragma once

#include "dict/qtchecksums.h"

#include <QByteArray>

#include "dict/result.h"

// The first 24 bytes of a downloaded tcrc.bin, when there are 24 and word 5 is the
// combined checksum of words 0 to 4.
Result<ChecksumWords> parseChecksumFile(const QByteArray &bytes);

// The checksum that the loader will compute for data file `fileIndex` (0 to 4) with these
// bytes; a failure when a text file is not valid UTF-8.
Result<quint32> dataFileChecksum(int fileIndex, const QByteArray &bytes);
