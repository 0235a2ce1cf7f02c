#include "clirunner.h"
#include "dictfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

// Builds into one folder while queries read it, both doors of the tool at once: neither side
// fails because the other runs, and every answer is the old dictionary's or the new one's.
class TestConcurrentAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writersAndReadersNeverFail();
};

void TestConcurrentAccess::writersAndReadersNeverFail()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Two dictionaries that answer "lookup pl żyto" with different rows: the second has one
    // more entry before it.
    QByteArray older;
    for (int i = 0; i < 3000; ++i)
        older += "slowo" + QByteArray::number(i) + "\tvorto" + QByteArray::number(i) + "\tU\n";
    older += "\xC5\xBCyto\tsekalo\n\xC5\xBCy\xC4\x87\tvivi\tNP\n";
    const QByteArray newer = older + "\xC5\xBCyta\tsekaloj\n";
    const QString sources[2] = {tmp.filePath(u"older.tsv"_s), tmp.filePath(u"newer.tsv"_s)};
    fixture::writeFile(sources[0], older);
    fixture::writeFile(sources[1], newer);
    const QString out = tmp.filePath(u"nv"_s);
    const auto build = [&](int which) {
        return runCli({u"build"_s, sources[which], u"--out"_s, out, u"--id"_s, u"x"_s});
    };
    QCOMPARE(build(0).exitCode, 0);
    const QStringList lookup{u"lookup"_s, u"pl"_s, u"żyto"_s, u"--data"_s, out};
    QString answers[2];
    answers[0] = runCli(lookup).out;
    QCOMPARE(build(1).exitCode, 0);
    answers[1] = runCli(lookup).out;
    QVERIFY(answers[0].contains(u"\tżyto : sekalo"_s));
    QVERIFY(answers[0] != answers[1]);

    constexpr int Builds = 40;
    std::atomic<bool> writing{true};
    QStringList writerFailures, readerFailures;
    int reads = 0;
    std::thread writer([&] {
        for (int i = 0; i < Builds; ++i) {
            const CliRun run = build(i % 2);
            if (run.exitCode != 0)
                writerFailures << run.err;
        }
        writing = false;
    });
    // One reader through the front end, one through the full tool's load.
    const auto readLoop = [&](const QStringList &args, QStringList &failures, int &count) {
        while (writing) {
            const CliRun run = runCli(args);
            ++count;
            if (run.exitCode != 0 || !run.err.isEmpty() ||
                (args.front() == u"lookup"_s && run.out != answers[0] && run.out != answers[1]))
                failures << QStringLiteral("exit %1: %2%3").arg(run.exitCode).arg(run.out, run.err);
        }
    };
    QStringList fullFailures;
    int fullReads = 0;
    std::thread fullReader([&] {
        readLoop({u"verify"_s, u"--data"_s, out}, fullFailures, fullReads);
    });
    readLoop(lookup, readerFailures, reads);
    writer.join();
    fullReader.join();
    qInfo("%d builds, %d lookups and %d loads in parallel; failures: %lld writers, %lld "
          "lookups, %lld loads",
          Builds, reads, fullReads, qlonglong(writerFailures.size()),
          qlonglong(readerFailures.size()), qlonglong(fullFailures.size()));
    QVERIFY2(writerFailures.isEmpty(), qPrintable(writerFailures.join(u'\n')));
    QVERIFY2(readerFailures.isEmpty(), qPrintable(readerFailures.join(u'\n')));
    QVERIFY2(fullFailures.isEmpty(), qPrintable(fullFailures.join(u'\n')));
    QVERIFY(reads > 0 && fullReads > 0);
}

QTEST_GUILESS_MAIN(TestConcurrentAccess)
#include "tst_concurrentaccess.moc"
