#include "polishmorphology.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

constexpr auto installedFile = "share/tremvik/morphology/pl.dict";

QStringList candidatePaths()
{
    QStringList paths;
    // bin/tremvik and libexec/tremvik/tremvik-cli-full both find share/ above them.
    const QString appDir = QCoreApplication::applicationDirPath();
    if (!appDir.isEmpty()) {
        paths << appDir + u"/../" + QLatin1StringView(installedFile)
              << appDir + u"/../../" + QLatin1StringView(installedFile);
    }
#ifdef TREMVIK_MORPHOLOGY_BUILD_FILE
    paths << QStringLiteral(TREMVIK_MORPHOLOGY_BUILD_FILE);
#endif
    return paths;
}

} // namespace

std::unique_ptr<PolishMorphology> PolishMorphology::openInstalled(QString *error)
{
    for (const QString &path : candidatePaths()) {
        if (QFileInfo(path).isFile())
            return open(path, error);
    }
    if (error)
        *error =
            QStringLiteral("no Polish morphology file (%1)").arg(QLatin1StringView(installedFile));
    return nullptr;
}

std::unique_ptr<PolishMorphology> PolishMorphology::open(const QString &path, QString *error)
{
    std::string why;
    auto morphology = std::unique_ptr<PolishMorphology>(new PolishMorphology);
    morphology->m_file = MappedFile::open(path.toStdString(), &why);
    if (morphology->m_file)
        morphology->m_automaton = MorphAutomaton::fromBytes(morphology->m_file->bytes(), &why);
    if (!morphology->m_automaton) {
        if (error)
            *error = path + u": " + QString::fromStdString(why);
        return nullptr;
    }
    // Without the ranks the automaton's order stands.
    QFile ranks(QFileInfo(path).dir().filePath(QStringLiteral("pl-ranks.txt")));
    if (ranks.open(QIODevice::ReadOnly)) {
        int place = 0;
        while (!ranks.atEnd()) {
            const QString lemma = QString::fromUtf8(ranks.readLine()).trimmed();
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
