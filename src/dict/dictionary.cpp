/*
 * Follows an entry's line numbers into the line stores to fetch its texts, and computes the
 * checksum words from the loaded data.
 */
#include "dictionary.h"

QStringView Dictionary::headword(Side side, qsizetype row) const
{
    // The row must be below entryCount(side); the span does not check it.
    return headLines(side).at(entries(side)[std::size_t(row)].head);
}

QStringView Dictionary::translation(Side side, qsizetype row) const
{
    return transLines(side).at(entries(side)[std::size_t(row)].trans);
}

QStringView Dictionary::comment(Side side, qsizetype row) const
{
    // NoComment is -1, which lies outside the store and so gives an empty text.
    return coLines.at(entries(side)[std::size_t(row)].comment);
}

bool Dictionary::hasComment(Side side, qsizetype row) const
{
    return entries(side)[std::size_t(row)].comment != NoComment;
}

ChecksumWords Dictionary::computeChecksums() const
{
    ChecksumWords words{};
    words[0] = textChecksum(plLines);
    words[1] = textChecksum(eoLines);
    words[2] = textChecksum(coLines);
    words[3] = tableChecksum(plEntries);
    words[4] = tableChecksum(eoEntries);
    // Reads words 0 to 4, so it has to come last.
    words[5] = combinedChecksum(words.data());
    return words;
}
