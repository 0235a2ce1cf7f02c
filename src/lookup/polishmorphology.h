#pragma once

#include "forms/morphautomaton.h"

#include "format/mappedfile.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

// Debian's Polish morphology (PoliMorf, from morfologik-polish), mapped from the file the
// build extracts and installs beside the program's data; the lemmas of inflected forms.
class PolishMorphology {
public:
    // The installed file (share/tremvik/morphology/pl.dict above the program's folder, or
    // the build tree's copy); nothing when there is none or it is not an automaton, with
    // `error` saying why.
    static std::unique_ptr<PolishMorphology> openInstalled(QString *error = nullptr);
    static std::unique_ptr<PolishMorphology> open(const QString &path, QString *error = nullptr);

    const MorphAutomaton &automaton() const { return *m_automaton; }

    // How usual a lemma is: its place in the ranked list of frequent lemmas installed
    // beside the automaton (pl-ranks.txt, most frequent first); lemmas not in it rank after
    // all that are.
    int rank(const QString &lemma) const;

private:
    std::unique_ptr<MappedFile> m_file;
    std::optional<MorphAutomaton> m_automaton;
    QHash<QString, int> m_ranks;
};
