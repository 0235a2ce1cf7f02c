#pragma once

#include "format/keyscan.h"

#include <QString>
#include <QStringList>

#include <optional>

// What one search command looks for: key texts (already converted by toCollationKeys),
// never empty; exactly one in the whole-text mode.
struct PhraseQuery {
    SearchMode mode = SearchMode::wholeText;
    QStringList phrases;

    // The phrases as the scans over key texts take them, valid while this query lives.
    std::vector<std::u16string_view> phraseViews() const;
};

// The query for a phrase field's text, or nothing when it holds only characters up to
// U+0020 (blanks and control characters). See keyPhrasesFor.
std::optional<PhraseQuery> buildPhraseQuery(QStringView fieldText, bool shift, bool ctrl, bool alt);
