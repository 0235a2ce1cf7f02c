#pragma once

#include "format/checksums.h"
#include "format/dictentry.h"

#include <QString>
#include <QtGlobal>

#include <array>

class LineList;

// Lines from the last to the first, code units of each line from the last to the first.
quint32 textChecksum(const LineList &lines);

// A word as eight upper-case hexadecimal digits, as the tool and the load errors show it.
QString checksumHex(quint32 word);

// True when word 5 is the combined checksum of words 0 to 4.
bool isSelfConsistent(const ChecksumWords &words);
