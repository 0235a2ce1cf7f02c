#pragma once

#include "forms/morphautomaton.h"

#include "format/mappedfile.h"
#include "format/outcome.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Debian's Polish morphology (PoliMorf, from morfologik-polish), read from the file the
// build extracts and installs beside the program's data; the lemmas of inflected forms.
class PolishMorphology {
public:
    // Where the installed file lies (share/tremvik/morphology/pl.dict), relative to
    // share/'s parent.
    static constexpr std::string_view installedPath = "share/tremvik/morphology/pl.dict";

    // The installed file above `programFolder` (see installedDataFile), or the build tree's
    // copy; a failure saying why when there is none or it is not an automaton.
    static Outcome<std::unique_ptr<PolishMorphology>> openInstalled(std::string_view programFolder);
    static Outcome<std::unique_ptr<PolishMorphology>> open(const std::string &path);

    const MorphAutomaton &automaton() const { return *m_automaton; }

    // How usual a lemma (UTF-8) is: its place in the ranked list of frequent lemmas installed
    // beside the automaton (pl-ranks.txt, most frequent first); lemmas not in it rank after
    // all that are.
    int rank(const std::string &lemma) const;

private:
    PolishMorphology() = default;

    std::unique_ptr<MappedFile> m_file;
    std::optional<MorphAutomaton> m_automaton;
    std::unordered_map<std::string, int> m_ranks;
};
