#pragma once

#include "queryfolder.h"

#include "query/keysearch.h"
#include "search/entrykeytexts.h"
#include "search/phrasequery.h"

#include <QByteArray>

#include <functional>
#include <memory>

// Where a search command's rows come from, chosen once per run: the side's keys file kept
// beside the folder's stamp (with the entries' texts as printed); else keys built from the
// loaded folder, written there for the next run; and, for a phrase that keys cannot answer
// (one holding their separator, which only a batch line can), the loaded folder entry by
// entry. Offers first/next/previous/all; the command only parses and prints.
class SearchSource {
public:
    // `needsKeys` is false only for a single phrase of blanks, which looks for nothing.
    // Null when the folder could not be loaded (the failure is printed).
    static std::unique_ptr<SearchSource> open(QueryFolder &folder, Side side, bool needsKeys);

    // Readies the scan of `query`: a phrase the keys cannot answer needs the folder loaded
    // in full. False when that load fails (printed).
    bool prepare(const PhraseQuery &query);

    // The first qualifying row at or after `row`, or -1.
    qsizetype firstFrom(const PhraseQuery &query, qsizetype row) const;
    // The nearest qualifying row below `current`, or -1.
    qsizetype previousBefore(const PhraseQuery &query, qsizetype current) const;
    // Every qualifying row in order, until `found` returns false.
    void all(const PhraseQuery &query, const std::function<bool(qsizetype)> &found) const;

    // Appends entry `row`'s text as the tool prints it, in UTF-8.
    void appendText(qsizetype row, QByteArray &out) const;

private:
    SearchSource(QueryFolder &folder, Side side) : m_folder(folder), m_side(side) {}
    bool byEntry(const PhraseQuery &query) const;
    void scanFrom(const PhraseQuery &query, qsizetype firstRow,
                  const std::function<bool(qsizetype)> &found) const;

    QueryFolder &m_folder;
    Side m_side;
    EntryKeyTexts m_built;             // keys made here, when there was no keys file
    std::unique_ptr<KeySearch> m_keys; // the keys file's, or over m_built; null: none
};
