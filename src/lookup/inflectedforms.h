#pragma once

// The word analysis (analysis/) at the Qt edge: the window's loaded dictionary or the full
// tool's reader as a table of headwords, and the offers with their headwords as QString.

#include "analysis/headwordindex.h"
#include "analysis/headwordoffers.h"
#include "analysis/polishmorphology.h"
#include "dict/datafolderreader.h"
#include "dict/dictionary.h"
#include "dict/qtcollation.h"
#include "format/side.h"
#include "qtheadwordlookup.h"

#include <QString>

#include <memory>
#include <vector>

// A headword that the typed text may mean, its row, and how the text leads to it (empty for
// an inflected form; see WordReading).
struct FormOffer {
    qsizetype row = -1;
    QString headword;
    QString how;
    friend bool operator==(const FormOffer &, const FormOffer &) = default;
};

// The headwords of a side of the window's dictionary (UTF-16, as loaded) or of a reader of
// the files (their UTF-8 lines); `entries` must outlive the table.
HeadwordTable headwordTableOf(const Dictionary &dictionary, Side side);
HeadwordTable headwordTableOf(const DataFolderReader &reader, Side side);

// The index of a side's headwords; the entries must outlive it.
template <typename Entries> HeadwordIndex headwordIndexOf(const Entries &entries, Side side)
{
    return HeadwordIndex(headwordTableOf(entries, side));
}

// The offers of analysis/headwordoffers.h on `index`, made over `dictionary`, with their
// headwords.
template <typename Entries>
std::vector<FormOffer> qtHeadwordOffers(const Entries &dictionary, const HeadwordIndex &index,
                                        Side side, QStringView text, const PolishMorphology *polish)
{
    std::vector<FormOffer> offers;
    for (HeadwordOffer &offer : headwordOffers(index, utf16View(text), polish))
        offers.push_back({qsizetype(offer.row),
                          QStringView(dictionary.headword(side, offer.row)).toString(),
                          qStringOf(offer.how)});
    return offers;
}

// The row whose headword is `text` as the lookup compares them (letter case and the
// collation's equal letters aside), -1 when there is none.
template <typename Entries>
qsizetype qtExactHeadwordRow(const Entries &dictionary, Side side, QStringView text)
{
    return exactHeadwordRow(headwordTableOf(dictionary, side), utf16View(text));
}

inline bool qtIsUsuallyAnotherWord(Side side, QStringView text)
{
    return isUsuallyAnotherWord(side, utf16View(text));
}

// The installed Polish morphology, found above the running program's folder; nothing, with
// `error` saying why, when there is none.
std::unique_ptr<PolishMorphology> openInstalledPolishMorphology(QString *error = nullptr);
std::unique_ptr<PolishMorphology> openPolishMorphology(const QString &path,
                                                       QString *error = nullptr);
