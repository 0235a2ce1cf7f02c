#include "dictfixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the program's real entry point as a separate process.
class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadFailureEndsWithExitCodeOne_data();
    void loadFailureEndsWithExitCodeOne();
    void normalEndReturnsZero();

private:
    static QProcess *start(const QString &workingDir, QObject *parent);
};

QProcess *TestStartup::start(const QString &workingDir, QObject *parent)
{
    auto *process = new QProcess(parent);
    process->setWorkingDirectory(workingDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(TREMVIK_EXITPROBE_PATH), {});
    return process;
}

void TestStartup::loadFailureEndsWithExitCodeOne_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::newRow("no nv folder") << false;
    QTest::newRow("damaged tcrc.bin") << true;
}

void TestStartup::loadFailureEndsWithExitCodeOne()
{
    QFETCH(bool, withFolder);
    QTemporaryDir dir;
    if (withFolder) {
        QVERIFY(QDir(dir.path()).mkdir(u"nv"_s));
        fixture::writeDictionary(dir.filePath(u"nv"_s), fixture::sampleDictionary());
        fixture::writeFile(dir.filePath(u"nv/tcrc.bin"_s), QByteArray(24, '\0'));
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

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
