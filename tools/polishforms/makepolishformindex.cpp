// tremvik-polish-forms-index AUTOMATON SOURCE OUT: the inflection tables' index of the
// one-word Polish headwords of SOURCE (a dictionary source, polish<TAB>esperanto...) from
// the morphology automaton AUTOMATON, written to OUT.
#include "forms/morphautomaton.h"
#include "forms/polishformindex.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

std::optional<std::string> readFile(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in.bad() ? std::nullopt : std::optional<std::string>(bytes.str());
}

struct Source {
    std::set<std::string, std::less<>> headwords;
    // Each headword's first translation, from its first row.
    std::map<std::string, std::string, std::less<>> firstTranslation;
};

Source readSource(const std::string &text)
{
    Source source;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        const std::string polish = line.substr(0, tab);
        const std::size_t end = line.find('\t', tab + 1);
        const std::string esperanto =
            line.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1);
        if (polish.find(' ') != std::string::npos)
            continue; // a phrase has no table
        source.headwords.insert(polish);
        source.firstTranslation.emplace(polish, esperanto);
    }
    return source;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::cerr << "usage: tremvik-polish-forms-index AUTOMATON SOURCE OUT\n";
        return 2;
    }
    const std::optional<std::string> automatonBytes = readFile(argv[1]);
    const std::optional<std::string> sourceText = readFile(argv[2]);
    if (!automatonBytes || !sourceText) {
        std::cerr << "tremvik-polish-forms-index: cannot read "
                  << (automatonBytes ? argv[2] : argv[1]) << '\n';
        return 1;
    }
    const Outcome<MorphAutomaton> automaton = MorphAutomaton::fromBytes(*automatonBytes);
    if (!automaton) {
        std::cerr << "tremvik-polish-forms-index: " << argv[1] << ": " << automaton.error() << '\n';
        return 1;
    }
    const Source source = readSource(*sourceText);
    auto words = collectPolishForms(*automaton, source.headwords);

    // Aspect partners: verbs of the other aspect whose first translation is the same
    // (iść and pójść are both first "iri"); a verb of both aspects has none.
    std::map<std::string, std::vector<std::string>, std::less<>> verbsByTranslation;
    std::map<std::string, std::string, std::less<>> aspects;
    for (const auto &[word, forms] : words) {
        const std::string aspect = polishVerbAspect(forms);
        if (aspect == "imperf" || aspect == "perf") {
            aspects[word] = aspect;
            verbsByTranslation[source.firstTranslation.at(word)].push_back(word);
        }
    }
    for (const auto &[word, aspect] : aspects) {
        for (const std::string &other : verbsByTranslation[source.firstTranslation.at(word)]) {
            if (aspects[other] != aspect)
                words[word].aspectPartners.push_back(other);
        }
    }

    const Outcome<std::string> made = polishFormIndexBytes(words);
    if (!made) {
        std::cerr << "tremvik-polish-forms-index: " << made.error() << '\n';
        return 1;
    }
    const std::string &bytes = made.value();
    const std::string temporary = std::string(argv[3]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << "tremvik-polish-forms-index: cannot write " << temporary << '\n';
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[3]) != 0) {
        std::cerr << "tremvik-polish-forms-index: cannot write " << argv[3] << '\n';
        return 1;
    }
    std::cout << words.size() << " headwords, " << bytes.size() << " bytes\n";
    return 0;
}
