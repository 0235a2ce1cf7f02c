#pragma once

#include "dict/dictionary.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the program was asked to do on its command line:
//   tremvik [--user-data] [--side pl|eo] [--selection] [WORD...]
//   tremvik --help | --version
// Options may stand anywhere, each at most once; "--" ends them. Several words are one
// text (a headword of several words). Qt's own options (-platform NAME, -style NAME, ...)
// are left to Qt.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    bool userData = false;
    // The side named by --side; without it the word's dictionary chooses (windowSideFor).
    std::optional<Side> side;
    // Look up the desktop's current selection (or the clipboard where there is none).
    bool selection = false;
    QString word;
    // Why the arguments were refused (for UsageError).
    QString error;

    // The arguments a running window is handed: everything but --user-data.
    QStringList forwarded() const;
    // Whether a running window has anything to show from them (a word or the selection).
    bool asksForWord() const { return selection || !word.isEmpty(); }
};

// How a side's dictionary knows a word: as a headword, through an offer of the analysis
// (an inflected form's headword, a spelling without diacritics, ...), or not at all.
enum class WordMatch { None, Offer, Headword };

// The side a word is shown on without --side: the one that knows it better, the Polish one
// when both know it alike.
Side sideForWord(WordMatch pl, WordMatch eo);

// `arguments` without the program's name.
CommandLine parseCommandLine(const QStringList &arguments);

// The texts of --help and --version.
QString commandLineHelp();
QString commandLineVersion();
