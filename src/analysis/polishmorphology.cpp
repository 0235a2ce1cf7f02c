#include "polishmorphology.h"

#include "headwordtable.h"
#include "installeddata.h"
#include "letters.h"

#include <filesystem>
#include <limits>

namespace {

// Bounds far above the installed files (2.8 MB and 50 kB): anything larger is not ours.
constexpr std::int64_t MaxAutomatonBytes = 64 << 20;
constexpr std::int64_t MaxRanksBytes = 16 << 20;

} // namespace

Outcome<std::unique_ptr<PolishMorphology>>
PolishMorphology::openInstalled(std::string_view programFolder)
{
#ifdef TREMVIK_MORPHOLOGY_BUILD_FILE
    const char *buildFile = TREMVIK_MORPHOLOGY_BUILD_FILE;
#else
    const char *buildFile = nullptr;
#endif
    return openInstalledDataFile<std::unique_ptr<PolishMorphology>>(
        installedPath, programFolder, buildFile, "Polish morphology file",
        [](const std::string &path) { return open(path); });
}

Outcome<std::unique_ptr<PolishMorphology>> PolishMorphology::open(const std::string &path)
{
    const auto fail = [&](const std::string &why) {
        return Outcome<std::unique_ptr<PolishMorphology>>::failure(path + ": " + why);
    };
    auto morphology = std::unique_ptr<PolishMorphology>(new PolishMorphology);
    // Copied into memory, not mapped: another program may rewrite the installed file in
    // place (a copy or an install over it), and a map of a file cut short faults.
    Outcome<std::unique_ptr<MappedFile>> file =
        MappedFile::open(path, MappedFile::Access::copied, MaxAutomatonBytes);
    if (!file)
        return fail(file.error());
    morphology->m_file = std::move(file).value();
    Outcome<MorphAutomaton> automaton = MorphAutomaton::fromBytes(morphology->m_file->bytes());
    if (!automaton)
        return fail(automaton.error());
    morphology->m_automaton = std::move(automaton).value();
    // Without the ranks (no file, or one that is no regular file of a sane size: opened
    // without blocking, so a pipe cannot hold the window) the automaton's order stands.
    const std::string ranksPath =
        (std::filesystem::path(path).parent_path() / "pl-ranks.txt").string();
    const Outcome<std::unique_ptr<MappedFile>> ranks =
        MappedFile::open(ranksPath, MappedFile::Access::copied, MaxRanksBytes);
    if (ranks) {
        const std::string_view bytes = ranks.value()->bytes();
        int place = 0;
        std::size_t start = 0;
        while (start <= bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string_view::npos)
                end = bytes.size();
            const std::u16string line = toUtf16(bytes.substr(start, end - start));
            const std::u16string_view lemma = trimmedText(line);
            // A lemma listed twice keeps its later place.
            if (!lemma.empty() && lemma.front() != u'#')
                morphology->m_ranks[toUtf8(lemma)] = place++;
            start = end + 1;
        }
    }
    return morphology;
}

int PolishMorphology::rank(const std::string &lemma) const
{
    const auto found = m_ranks.find(lemma);
    return found == m_ranks.end() ? std::numeric_limits<int>::max() : found->second;
}
