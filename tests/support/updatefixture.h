#pragma once

#include "dictfixture.h"

#include "dict/loader.h"

#include <QTemporaryDir>

// A local data folder and a server folder, both starting with the same dictionary.
namespace updatefixture {

inline Dictionary localDictionary()
{
    return buildDictionary(fixture::sampleRows(), QStringLiteral("Tremvik 3.0"));
}

// The same dictionary with one Esperanto line changed: only deo.txt and tcrc.bin differ.
inline Dictionary withChangedEsperantoLine(Dictionary dict, const QString &from, const QString &to)
{
    LineList changed;
    for (qsizetype i = 0; i < dict.eoLines.count(); ++i)
        changed.append(dict.eoLines.at(i) == from ? QStringView(to) : dict.eoLines.at(i));
    dict.eoLines = changed;
    dict.storedChecksums[1] = textChecksum(dict.eoLines);
    dict.storedChecksums[5] = combinedChecksum(dict.storedChecksums.data());
    return dict;
}

using fixture::filesIn;
using fixture::folderBytes;

} // namespace updatefixture
