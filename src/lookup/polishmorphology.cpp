#include "polishmorphology.h"

#include "installedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

constexpr auto installedPath = "share/tremvik/morphology/pl.dict";
// Bounds far above the installed files (2.8 MB and 50 kB): anything larger is not ours.
constexpr std::int64_t MaxAutomatonBytes = 64 << 20;
constexpr std::int64_t MaxRanksBytes = 16 << 20;

} // namespace

std::unique_ptr<PolishMorphology> PolishMorphology::openInstalled(QString *error)
{
#ifdef TREMVIK_MORPHOLOGY_BUILD_FILE
    const char *buildFile = TREMVIK_MORPHOLOGY_BUILD_FILE;
#else
    const char *buildFile = nullptr;
#endif
    const QString path = installedFile(QLatin1StringView(installedPath), buildFile);
    if (!path.isEmpty())
        return open(path, error);
    if (error)
        *error =
            QStringLiteral("no Polish morphology file (%1)").arg(QLatin1StringView(installedPath));
    return nullptr;
}

std::unique_ptr<PolishMorphology> PolishMorphology::open(const QString &path, QString *error)
{
    std::string why;
    auto morphology = std::unique_ptr<PolishMorphology>(new PolishMorphology);
    // Copied into memory, not mapped: another program may rewrite the installed file in
    // place (a copy or an install over it), and a map of a file cut short faults.
    morphology->m_file = MappedFile::open(QFile::encodeName(path).toStdString(), &why,
                                          MappedFile::Access::copied, MaxAutomatonBytes);
    if (morphology->m_file)
        morphology->m_automaton = MorphAutomaton::fromBytes(morphology->m_file->bytes(), &why);
    if (!morphology->m_automaton) {
        if (error)
            *error = path + u": " + QString::fromStdString(why);
        return nullptr;
    }
    // Without the ranks (no file, or one that is no regular file of a sane size: opened
    // without blocking, so a pipe cannot hold the window) the automaton's order stands.
    const QString ranksPath = QFileInfo(path).dir().filePath(QStringLiteral("pl-ranks.txt"));
    const std::unique_ptr<MappedFile> ranks =
        MappedFile::open(QFile::encodeName(ranksPath).toStdString(), nullptr,
                         MappedFile::Access::copied, MaxRanksBytes);
    if (ranks) {
        int place = 0;
        for (const QString &line : QString::fromUtf8(ranks->bytes()).split(u'\n')) {
            const QString lemma = line.trimmed();
            if (!lemma.isEmpty() && !lemma.startsWith(u'#'))
                morphology->m_ranks.insert(lemma, place++);
        }
    }
    return morphology;
}

int PolishMorphology::rank(const QString &lemma) const
{
    return m_ranks.value(lemma, std::numeric_limits<int>::max());
}
