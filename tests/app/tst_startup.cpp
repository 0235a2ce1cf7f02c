#include "dictfixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
void makePipe(const QString &path)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make a pipe at %s", qPrintable(path));
}
} // namespace

// Runs the program's real entry point as a separate process.
class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadFailureEndsWithExitCodeOne_data();
    void loadFailureEndsWithExitCodeOne();
    void normalEndReturnsZero();
    void errorEndsWithExitCodeOne();
    void interruptedReplacementIsSettledAtStart();

private:
    static QProcess *start(const QString &workingDir, QObject *parent,
                           const QString &extraVariable = {});
};

QProcess *TestStartup::start(const QString &workingDir, QObject *parent,
                             const QString &extraVariable)
{
    auto *process = new QProcess(parent);
    process->setWorkingDirectory(workingDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // A window of its own, and no installed dictionary to fall back on.
    static QTemporaryDir isolated;
    QFile::setPermissions(isolated.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(u"XDG_RUNTIME_DIR"_s, isolated.path());
    env.insert(u"XDG_DATA_HOME"_s, isolated.filePath(u"data"_s));
    env.insert(u"XDG_DATA_DIRS"_s, isolated.filePath(u"none"_s));
    if (!extraVariable.isEmpty())
        env.insert(extraVariable, u"1"_s);
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(TREMVIK_EXITPROBE_PATH), {});
    return process;
}

void TestStartup::loadFailureEndsWithExitCodeOne_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::newRow("no nv folder") << false;
    QTest::newRow("damaged tcrc.bin") << true;
    QTest::newRow("a pipe in place of dco.txt") << true;
}

void TestStartup::loadFailureEndsWithExitCodeOne()
{
    QFETCH(bool, withFolder);
    QTemporaryDir dir;
    if (withFolder) {
        QVERIFY(QDir(dir.path()).mkdir(u"nv"_s));
        fixture::writeDictionary(dir.filePath(u"nv"_s), fixture::sampleDictionary());
        if (QTest::currentDataTag() == QByteArray("damaged tcrc.bin"))
            fixture::writeFile(dir.filePath(u"nv/tcrc.bin"_s), QByteArray(24, '\0'));
        else if (QFile::remove(dir.filePath(u"nv/dco.txt"_s)))
            makePipe(dir.filePath(u"nv/dco.txt"_s)); // must fail, not wait for a writer
    }
    QProcess *process = start(dir.path(), this);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process->readAllStandardOutput()),
             u"Błąd!!!|Aplikacja nie może załadować słowników.\nPrzeinstaluj Tremvik!\n"_s);
}

void TestStartup::normalEndReturnsZero()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"nv"_s));
    fixture::writeDictionary(dir.filePath(u"nv"_s), fixture::sampleDictionary());
    QProcess *process = start(dir.path(), this);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitCode(), 0);
    QVERIFY(process->readAllStandardOutput().isEmpty()); // no message box
}

void TestStartup::errorEndsWithExitCodeOne()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"nv"_s));
    fixture::writeDictionary(dir.filePath(u"nv"_s), fixture::sampleDictionary());
    QProcess *process = start(dir.path(), this, u"TREMVIK_PROBE_THROW"_s);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process->readAllStandardOutput()), u"Tremvik|probe error\n"_s);
}

// Killed while the backups of a finished update were being removed: the new set is in
// place, old backups lie beside it and no mark says anything is pending. The start keeps
// the new set and drops the backups.
void TestStartup::interruptedReplacementIsSettledAtStart()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"nv"_s));
    const QString nv = dir.filePath(u"nv"_s);
    const Dictionary old = fixture::sampleDictionary();
    const Dictionary fresh =
        buildDictionary(std::vector<SourceRow>{{u"pies"_s, u"hundo"_s, {}, {}}}, u"Tremvik test"_s);
    fixture::writeDictionary(nv, fresh);
    const std::vector<QByteArray> oldFiles = serializeDictionary(old);
    for (int i : {0, 1, 5})
        fixture::writeFile(nv + u"/bak_"_s + dataFiles().at(i), oldFiles[std::size_t(i)]);

    QProcess *process = start(dir.path(), this);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitCode(), 0);
    QVERIFY(process->readAllStandardOutput().isEmpty());
    QCOMPARE(QDir(nv).entryList(QDir::Files).size(), DataFileCount);
    QCOMPARE(fixture::readFile(nv + u"/tcrc.bin"_s), serializeDictionary(fresh)[5]);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
