#pragma once

#include "format/dictentry.h"
#include "format/side.h"
#include "qtchecksums.h"
#include "qtlinelist.h"

#include <QString>

#include <vector>

// Controls carry their side as a tag: non-zero for the Polish side, 0 for Esperanto.
inline Side sideFromTag(int tag)
{
    return tag != 0 ? Side::pl : Side::eo;
}
inline int tagOf(Side side)
{
    return side == Side::pl ? 1 : 0;
}

// The loaded dictionaries: three line stores, two entry tables, the stored checksums
// and the program identification. Replaced as a whole by every load.
struct Dictionary {
    LineList plLines;
    LineList eoLines;
    LineList coLines;
    LineList idLines;
    std::vector<DictEntry> plEntries;
    std::vector<DictEntry> eoEntries;
    ChecksumWords storedChecksums{};

    EntrySpan entries(Side side) const { return side == Side::pl ? plEntries : eoEntries; }
    qsizetype entryCount(Side side) const { return qsizetype(entries(side).size()); }
    DictEntry entry(Side side, qsizetype row) const { return entries(side)[std::size_t(row)]; }
    // The store of a side's headwords; the translations of that side live in the other one.
    const LineList &headLines(Side side) const { return side == Side::pl ? plLines : eoLines; }
    const LineList &transLines(Side side) const { return side == Side::pl ? eoLines : plLines; }

    // The texts of entry `row`; a line number outside its store gives an empty text.
    QStringView headword(Side side, qsizetype row) const;
    QStringView translation(Side side, qsizetype row) const;
    // Empty for an entry without a comment.
    QStringView comment(Side side, qsizetype row) const;
    bool hasComment(Side side, qsizetype row) const;

    QString programId() const { return idLines.at(0).toString(); }
    // The six checksum words of the loaded lines and records, as tcrc.bin holds them.
    ChecksumWords computeChecksums() const;
};
