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

std::unique_ptr<PolishMorphology> PolishMorphology::openInstalled(std::string_view programFolder,
                                                                  std::string *error)
{
#ifdef TREMVIK_MORPHOLOGY_BUILD_FILE
    const char *buildFile = TREMVIK_MORPHOLOGY_BUILD_FILE;
#else
    const char *buildFile = nullptr;
#endif
    const std::string path = installedDataFile(installedPath, programFolder, buildFile);
    if (!path.empty())
        return open(path, error);
    if (error)
        *error = "no Polish morphology file (" + std::string(installedPath) + ")";
    return nullptr;
}

std::unique_ptr<PolishMorphology> PolishMorphology::open(const std::string &path,
                                                         std::string *error)
{
    std::string why;
    auto morphology = std::unique_ptr<PolishMorphology>(new PolishMorphology);
    // Copied into memory, not mapped: another program may rewrite the installed file in
    // place (a copy or an install over it), and a map of a file cut short faults.
    morphology->m_file =
        MappedFile::open(path, &why, MappedFile::Access::copied, MaxAutomatonBytes);
    if (morphology->m_file)
        morphology->m_automaton = MorphAutomaton::fromBytes(morphology->m_file->bytes(), &why);
    if (!morphology->m_automaton) {
        if (error)
            *error = path + ": " + why;
        return nullptr;
    }
    // Without the ranks (no file, or one that is no regular file of a sane size: opened
    // without blocking, so a pipe cannot hold the window) the automaton's order stands.
    const std::string ranksPath =
        (std::filesystem::path(path).parent_path() / "pl-ranks.txt").string();
    const std::unique_ptr<MappedFile> ranks =
        MappedFile::open(ranksPath, nullptr, MappedFile::Access::copied, MaxRanksBytes);
    if (ranks) {
        const std::string_view bytes = ranks->bytes();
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
