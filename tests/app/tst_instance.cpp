#include "dictfixture.h"

#include "app/singleinstance.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// One window per user: the real program as separate processes, each user with a runtime
// folder of its own.
class TestInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void optionsAnswerWithoutAWindow_data();
    void optionsAnswerWithoutAWindow();
    void secondStartHandsOverItsWord();
    void anotherUsersStartRunsItsOwnWindow();
    void crashedWindowsSocketIsTakenOver();
    void messagesAreReadWhole();

private:
    QProcess *start(const QStringList &arguments, const QString &runtime, bool stay = false);
    QString takeLine(QProcess *process);

    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    QList<QProcess *> m_running;
};

void TestInstance::initTestCase()
{
    QDir(m_dir.path()).mkpath(u"nv"_s);
    std::vector<SourceRow> rows;
    for (const auto &[pl, eo] :
         {std::pair{u"pies"_s, u"hundo"_s}, {u"kot"_s, u"kato"_s}, {u"dom"_s, u"domo"_s}})
        rows.push_back({pl, eo, {}, {}});
    fixture::writeDictionary(m_dir.filePath(u"nv"_s), buildDictionary(rows, u"Tremvik test"_s));
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestInstance::cleanup()
{
    for (QProcess *process : std::as_const(m_running)) {
        process->kill();
        process->waitForFinished(5000);
        delete process;
    }
    m_running.clear();
}

QProcess *TestInstance::start(const QStringList &arguments, const QString &runtime, bool stay)
{
    auto *process = new QProcess;
    m_running << process;
    process->setWorkingDirectory(m_dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    env.insert(u"DISPLAY"_s, u":77"_s);
    if (stay)
        env.insert(u"TREMVIK_PROBE_STAY"_s, u"1"_s);
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(TREMVIK_EXITPROBE_PATH), arguments);
    return process;
}

QString TestInstance::takeLine(QProcess *process)
{
    QElapsedTimer waited;
    waited.start();
    while (!process->canReadLine() && waited.elapsed() < 30000)
        process->waitForReadyRead(1000);
    return QString::fromUtf8(process->readLine()).trimmed();
}

void TestInstance::optionsAnswerWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("output"); // the first line of stdout, or of stderr
    QTest::newRow("help") << QStringList{u"--help"_s} << 0
                          << u"Usage: tremvik [--side pl|eo] [WORD]"_s;
    QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"tremvik 3.0"_s;
    QTest::newRow("bad side") << QStringList{u"--side"_s, u"de"_s} << 2
                              << u"tremvik: --side takes pl or eo"_s;
    QTest::newRow("unknown option")
        << QStringList{u"--verbose"_s} << 2 << u"tremvik: unknown option --verbose"_s;
}

void TestInstance::optionsAnswerWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, output);
    // The answer comes before any window or socket.
    QProcess *process = start(arguments, m_runtime.path());
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitCode(), code);
    const QByteArray text =
        code == 0 ? process->readAllStandardOutput() : process->readAllStandardError();
    QCOMPARE(QString::fromUtf8(text).section(u'\n', 0, 0), output);
    QVERIFY(QDir(m_runtime.path()).entryList(QDir::System | QDir::Files).isEmpty());
}

void TestInstance::secondStartHandsOverItsWord()
{
    QProcess *first = start({u"--side"_s, u"eo"_s, u"kato"_s}, m_runtime.path(), true);
    QCOMPARE(takeLine(first), u"shown"_s);
    // The socket is the user's alone.
    const QFileInfo socket(m_runtime.filePath(u"tremvik-77"_s));
    QVERIFY(socket.exists());
    QCOMPARE(socket.permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());

    struct Start {
        QStringList arguments;
        QString shown;
    };
    const Start starts[] = {{{u"pies"_s}, u"pl|pies|pies : hundo"_s},
                            {{u"domo"_s}, u"eo|domo|domo : dom"_s},
                            {{u"--side"_s, u"pl"_s, u"kot"_s}, u"pl|kot|kot : kato"_s}};
    for (const Start &s : starts) {
        QProcess *second = start(s.arguments, m_runtime.path());
        QVERIFY(second->waitForFinished(30000));
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(second->readAllStandardOutput().isEmpty()); // no window of its own
        QCOMPARE(takeLine(first), s.shown);
    }
    // Without arguments a later start only brings the window up.
    QProcess *bare = start({}, m_runtime.path());
    QVERIFY(bare->waitForFinished(30000));
    QCOMPARE(bare->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(!first->canReadLine());
}

void TestInstance::anotherUsersStartRunsItsOwnWindow()
{
    QProcess *first = start({}, m_runtime.path(), true);
    QCOMPARE(takeLine(first), u"shown"_s);
    // Another user's session has a runtime folder of its own: no way to the first window.
    QTemporaryDir otherRuntime;
    QFile::setPermissions(otherRuntime.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess *other = start({u"pies"_s}, otherRuntime.path(), true);
    QCOMPARE(takeLine(other), u"shown"_s);
    QVERIFY(!first->canReadLine());
    QCOMPARE(first->state(), QProcess::Running);
}

void TestInstance::crashedWindowsSocketIsTakenOver()
{
    QProcess *crashed = start({}, m_runtime.path(), true);
    QCOMPARE(takeLine(crashed), u"shown"_s);
    crashed->kill(); // its socket stays behind
    QVERIFY(crashed->waitForFinished(30000));
    QVERIFY(QFileInfo::exists(m_runtime.filePath(u"tremvik-77"_s)));
    QProcess *next = start({}, m_runtime.path(), true);
    QCOMPARE(takeLine(next), u"shown"_s);
    QProcess *later = start({u"pies"_s}, m_runtime.path());
    QVERIFY(later->waitForFinished(30000));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(takeLine(next), u"pl|pies|pies : hundo"_s);
}

void TestInstance::messagesAreReadWhole()
{
    const QStringList arguments{u"--side"_s, u"eo"_s, u"--"_s, u"ĉambro"_s};
    const QByteArray message = SingleInstance::encode(arguments);
    for (qsizetype cut = 0; cut < message.size(); ++cut)
        QVERIFY(!SingleInstance::decode(message.left(cut)).has_value());
    QCOMPARE(SingleInstance::decode(message), arguments);
    QCOMPARE(SingleInstance::decode(SingleInstance::encode({})), QStringList());
    // A message without its last terminator, or claiming too much, is read as nothing.
    QByteArray unterminated = message;
    unterminated.chop(1);
    unterminated[3] = char(unterminated[3] - 1);
    QCOMPARE(SingleInstance::decode(unterminated), QStringList());
    QCOMPARE(SingleInstance::decode(QByteArray("\x7f\0\0\0", 4)), QStringList());
}

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
