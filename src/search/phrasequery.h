#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How several phrases combine.
enum class SearchMode { wholeText, allPhrases, anyPhrase, noPhrase };

// What one search command looks for: key texts (already converted by toCollationKeys),
// never empty; exactly one in the whole-text mode.
struct PhraseQuery {
    SearchMode mode = SearchMode::wholeText;
    QStringList phrases;
};

// Shift wins over Ctrl, Ctrl over Alt; none of them: the whole text.
SearchMode searchModeFor(bool shift, bool ctrl, bool alt);

// The key texts of the blank-separated pieces of a trimmed, non-empty text. Only U+0020
// separates; a run of blanks counts as one separator.
QStringList splitPhrases(QStringView text);

// The query for a phrase field's text, or nothing when it holds only characters up to
// U+0020 (blanks and control characters).
std::optional<PhraseQuery> buildPhraseQuery(QStringView fieldText, bool shift, bool ctrl, bool alt);
