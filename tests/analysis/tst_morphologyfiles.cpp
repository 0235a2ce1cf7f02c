#include "analysis/polishmorphology.h"
#include "forms/polishforms.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <limits>

using namespace Qt::StringLiterals;

// The morphology's files as another program may leave them: rewritten in place while the
// program runs, or something else than a file under the ranks' name.
class TestMorphologyFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void automatonCutShortWhileOpenStillAnswers();
    void ranksThatAreNoSaneFileAreLeftOut_data();
    void ranksThatAreNoSaneFileAreLeftOut();
};

namespace {

QString copyOfAutomaton(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"pl.dict"_s);
    if (!QFile::copy(QStringLiteral(TREMVIK_MORPHOLOGY_FILE), path))
        return {};
    return path;
}

QStringList lemmasOf(const PolishMorphology &morphology, const char *form)
{
    QStringList lemmas;
    for (const PolishLemma &lemma : polishLemmas(morphology.automaton(), form))
        lemmas << QString::fromStdString(lemma.lemma);
    return lemmas;
}

} // namespace

// A copy or an install over the file cuts it short, then writes it anew; meanwhile the
// open morphology answers as before (a map of it would fault on the next word).
void TestMorphologyFiles::automatonCutShortWhileOpenStillAnswers()
{
    const QTemporaryDir dir;
    const QString path = copyOfAutomaton(dir);
    QVERIFY(!path.isEmpty());
    const Outcome<std::unique_ptr<PolishMorphology>> opened =
        PolishMorphology::open(QFile::encodeName(path).toStdString());
    QVERIFY2(opened, opened.error().c_str());
    const std::unique_ptr<PolishMorphology> &morphology = opened.value();
    QVERIFY(lemmasOf(*morphology, "psa").contains(u"pies"_s));
    QVERIFY(QFile::resize(path, 0));
    QVERIFY(lemmasOf(*morphology, "kotami").contains(u"kot"_s));
    QVERIFY(lemmasOf(*morphology, "psa").contains(u"pies"_s));
}

void TestMorphologyFiles::ranksThatAreNoSaneFileAreLeftOut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ranked");
    QTest::newRow("a list") << u"list"_s << true;
    QTest::newRow("a pipe without a writer") << u"fifo"_s << false;
    QTest::newRow("a folder") << u"folder"_s << false;
    QTest::newRow("a huge sparse file") << u"sparse"_s << false;
}

// The ranks only order the offers: without a usable file the automaton's order stands, and
// nothing waits for a writer or reads gigabytes.
void TestMorphologyFiles::ranksThatAreNoSaneFileAreLeftOut()
{
    QFETCH(QString, kind);
    QFETCH(bool, ranked);
    const QTemporaryDir dir;
    const QString path = copyOfAutomaton(dir);
    QVERIFY(!path.isEmpty());
    const QString ranks = dir.filePath(u"pl-ranks.txt"_s);
    if (kind == u"list") {
        QFile file(ranks);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# most frequent first\nbyć\npies\n");
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(ranks).constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(u"pl-ranks.txt"_s));
    } else {
        QFile file(ranks);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(5) << 30));
    }
    const Outcome<std::unique_ptr<PolishMorphology>> opened =
        PolishMorphology::open(QFile::encodeName(path).toStdString());
    QVERIFY2(opened, opened.error().c_str());
    const std::unique_ptr<PolishMorphology> &morphology = opened.value();
    const int none = std::numeric_limits<int>::max();
    QCOMPARE(morphology->rank("pies"), ranked ? 1 : none);
    QCOMPARE(morphology->rank("kot"), none);
    QVERIFY(lemmasOf(*morphology, "psa").contains(u"pies"_s));
}

QTEST_GUILESS_MAIN(TestMorphologyFiles)
#include "tst_morphologyfiles.moc"
