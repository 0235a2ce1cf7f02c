#pragma once

#include "dict/checksums.h"

#include <QByteArray>

#include <optional>

// The first 24 bytes of a downloaded tcrc.bin, when there are 24 and word 5 is the
// combined checksum of words 0 to 4.
std::optional<ChecksumWords> parseChecksumFile(const QByteArray &bytes);

// The checksum that the loader will compute for data file `fileIndex` (0 to 4) with these
// bytes; nothing when a text file is not valid UTF-8.
std::optional<quint32> dataFileChecksum(int fileIndex, const QByteArray &bytes);
