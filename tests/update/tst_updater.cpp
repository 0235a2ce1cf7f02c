/*
 * Publishes dictionaries on a local HTTPS server, runs the updater against them and checks the
 * final state, the requests made and the bytes left in the local folder. init() gives both sides
 * the same dictionary, so a test changes only what it is about. run() then builds the client and
 * the updater and records what the window callbacks receive in members such as m_states and
 * m_reloads. cleanup() demands a loadable local folder whatever the outcome was. A few tests call
 * HttpsClient directly for redirects and time limits, and the last one runs updates beside
 * command-line queries.
 */
#include "testhttpsserver.h"
#include "updatefixture.h"

#include "update/dictionaryupdater.h"
#include "update/httpsclient.h"
#include "update/updatesettings.h"

#include "clirunner.h"
#include "fileoperationseams.h"

#include <QTest>

#include <atomic>
#include <csignal>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;
using namespace updatefixture;

Q_DECLARE_METATYPE(UpdateState)

// The update procedure against a real HTTPS server on loopback.
class TestUpdater : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void allCurrent();
    void oneFileChanged();
    void differentIdentification_data();
    void differentIdentification();
    void badChecksumFile();
    void thirdOfThreeDownloadsFails();
    void corruptedFileOnServerIsRefused();
    void emptyProgramIdIsAFailedDownload();
    void noServer();
    void untrustedAuthority();
    void wrongHostName();
    void leftoverCopiesAreNeverInstalled();
    void clientRedirectsOnlyToHttps();
    void clientGivesUpOnSilence();
    void clientGivesUpAtTheDeadline();
    void failedFileOperationFailsTheUpdate_data();
    void failedFileOperationFailsTheUpdate();
    void fullDiskFailsTheUpdate();
    void settingsAndTexts();
    void updatesWhileQueriesRead();

private:
    UpdateState run(Side side = Side::pl, const QString &host = u"localhost"_s,
                    FileOperations &files = systemFileOperations());
    // A new deo.txt of about `bytes` bytes on the server.
    void publishLargeEsperantoFile(int bytes);
    // run() passes an address without the nv part and the updater adds it, so published files have
    // to lie in this folder to be found.
    QString serverNv() const { return m_server.root + u"/esp/util/tremvik/nv"_s; }
    void publish(const Dictionary &dict) { fixture::writeDictionary(serverNv(), dict); }
    QStringList fetchedNames() const;

    QTemporaryDir m_certDir;
    TestCertificates m_trusted;
    // The server is started with m_trusted, so a client that trusts only this second authority has
    // to refuse the connection.
    TestCertificates m_other;
    TestHttpsServer m_server;
    std::unique_ptr<QTemporaryDir> m_local;
    std::unique_ptr<QTemporaryDir> m_serverRoot;
    QList<UpdateState> m_states;
    QStringList m_questions;
    QStringList m_opened;
    bool m_answer = false;
    int m_reloads = 0;
    // Milliseconds that run() allows the client for a whole answer. A test may lower it before
    // calling run(); init() puts it back.
    int m_deadline = 30000;
    QList<QSslCertificate> m_trust;
};

void TestUpdater::initTestCase()
{
    m_trusted = TestCertificates::make(m_certDir.path(), u"trusted"_s);
    m_other = TestCertificates::make(m_certDir.path(), u"other"_s);
    QVERIFY2(!m_trusted.authority.isNull() && !m_trusted.serverKey.isNull(), "openssl failed");
    QVERIFY(m_server.start(m_trusted));
}

void TestUpdater::init()
{
    m_local = std::make_unique<QTemporaryDir>();
    m_serverRoot = std::make_unique<QTemporaryDir>();
    m_server.root = m_serverRoot->path();
    // The server runs on from test to test, so requests recorded and failures, silences or
    // redirects set up earlier would otherwise leak into the next one.
    m_server.requests.clear();
    m_server.failing.clear();
    m_server.silent.clear();
    m_server.redirects.clear();
    QDir().mkpath(serverNv());
    fixture::writeDictionary(m_local->path(), localDictionary());
    publish(localDictionary());
    m_states.clear();
    m_questions.clear();
    m_opened.clear();
    m_reloads = 0;
    m_deadline = 30000;
    m_answer = false;
    m_trust = {m_trusted.authority};
}

void TestUpdater::cleanup()
{
    // Whatever happened, the local folder still loads and holds nothing but the seven files.
    QVERIFY(loadDictionaryFiles(m_local->path()).ok());
    QStringList seven = dataFiles();
    // List equality depends on order, so the names are sorted to line up with filesIn().
    seven.sort();
    QCOMPARE(filesIn(m_local->path()), seven);
}

// Runs one update with a fresh client and updater, using whatever m_trust, m_deadline and m_answer
// hold at that moment. The window is replaced by callbacks that note what they are told, so a test
// can check afterwards which states were shown, in which order, and whether a question was asked
// or a page opened.
UpdateState TestUpdater::run(Side side, const QString &host, FileOperations &files)
{
    HttpsClient client;
    client.setTrustedAuthorities(m_trust);
    client.setTimeout(10000);
    client.setDeadline(m_deadline);
    DictionaryUpdater::Window window;
    window.showState = [this](UpdateState s) { m_states << s; };
    window.processEvents = [] {};
    window.askYesNo = [this](const QString &title, const QString &text) {
        m_questions << title + u'|' + text;
        return m_answer;
    };
    window.openUrl = [this](const QString &url) { m_opened << url; };
    // Counts the call before loading, so m_reloads also shows a reload that fails. The result
    // comes from really loading the folder, not from a fixed answer.
    window.reload = [this] {
        ++m_reloads;
        return loadDictionaryFiles(m_local->path()).ok();
    };
    // The updater compares the server with this identification and these checksums, so the local
    // folder has to be loadable before run() is called.
    const LoadResult local = loadDictionaryFiles(m_local->path());
    DictionaryUpdater updater(client,
                              u"https://%1:%2/esp/util/tremvik/"_s.arg(host).arg(m_server.port()),
                              m_local->path(), window, files);
    return updater.run(side, local.dictionary->programId(), local.dictionary->storedChecksums);
}

void TestUpdater::publishLargeEsperantoFile(int bytes)
{
    // The letter k takes one byte, so the changed line alone accounts for `bytes` bytes and the
    // short sample lines add a little more.
    publish(withChangedEsperantoLine(localDictionary(), u"kato"_s, QString(bytes, u'k')));
}

// Keeps the last part of each requested path, in the order of arrival:
// /esp/util/tremvik/nv/deo.txt becomes deo.txt. Comparing the list therefore checks the order of
// the downloads too.
QStringList TestUpdater::fetchedNames() const
{
    QStringList names;
    for (const QString &path : m_server.requests)
        names << path.section(u'/', -1);
    return names;
}

void TestUpdater::allCurrent()
{
    const QByteArray before = folderBytes(m_local->path());
    QCOMPARE(run(), UpdateState::Current);
    // With the same identification and the same checksums, these two small files settle the matter
    // and no data file is requested.
    QCOMPARE(fetchedNames(), (QStringList{u"program_id.txt"_s, u"tcrc.bin"_s}));
    QCOMPARE(m_server.requests.first(), u"/esp/util/tremvik/nv/program_id.txt"_s);
    QCOMPARE(m_states, (QList{UpdateState::Checking, UpdateState::Current}));
    QCOMPARE(m_reloads, 0);
    QCOMPARE(folderBytes(m_local->path()), before);
    QCOMPARE(m_server.userAgents.last(), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
}

void TestUpdater::oneFileChanged()
{
    const Dictionary fresh = withChangedEsperantoLine(localDictionary(), u"kato"_s, u"katino"_s);
    publish(fresh);
    QCOMPARE(run(), UpdateState::NewDictionaries);
    // Sums 1 and 5 differ from the local ones. Sum 5 belongs to tcrc.bin, which has already been
    // fetched, so deo.txt is the only data file left to download.
    QCOMPARE(fetchedNames(), (QStringList{u"program_id.txt"_s, u"tcrc.bin"_s, u"deo.txt"_s}));
    QCOMPARE(m_states,
             (QList{UpdateState::Checking, UpdateState::Loading, UpdateState::NewDictionaries}));
    QCOMPARE(m_reloads, 1);
    const LoadResult loaded = loadDictionaryFiles(m_local->path());
    QCOMPARE(loaded.dictionary->storedChecksums, fresh.storedChecksums);
    QVERIFY(loaded.dictionary->eoLines.joinedText().contains(u"katino"));
    QCOMPARE(filesIn(m_local->path()).size(), 7);
}

void TestUpdater::differentIdentification_data()
{
    // The side is stored as an int and cast back in the test. The first row has a second line
    // after the identification, which must not reach the question; the last row shows that a
    // difference in case alone counts as another version.
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("serverId");
    QTest::newRow("pl, no") << int(Side::pl) << false << QByteArray("Tremvik 3.1\nmore\n");
    QTest::newRow("eo, yes") << int(Side::eo) << true << QByteArray("Tremvik 3.1");
    QTest::newRow("only the case differs") << int(Side::pl) << false << QByteArray("tremvik 3.0\n");
}

void TestUpdater::differentIdentification()
{
    QFETCH(int, side);
    QFETCH(bool, answer);
    QFETCH(QByteArray, serverId);
    m_answer = answer;
    // A changed deo.txt waits on the server as well, so the request list below proves that another
    // identification stops the update before any checksum is looked at.
    publish(withChangedEsperantoLine(localDictionary(), u"kato"_s, u"katino"_s));
    fixture::writeFile(serverNv() + u"/program_id.txt"_s, serverId);
    // Section 0 up to the first line break: "Tremvik 3.1\nmore\n" gives "Tremvik 3.1".
    const QString id = QString::fromUtf8(serverId).section(u'\n', 0, 0);
    const QByteArray before = folderBytes(m_local->path());
    QCOMPARE(run(Side(side)), UpdateState::NewVersion);
    QCOMPARE(fetchedNames(), QStringList{u"program_id.txt"_s});
    QCOMPARE(m_questions.size(), 1);
    if (Side(side) == Side::pl) {
        QCOMPARE(m_questions[0], u"Pobranie nowych słowników|Pojawiła się nowsza wersja:\n\n"_s +
                                     id +
                                     u"\n\nMusisz ją zainstalować, aby pobrać słowniki z serwera.\n"
                                     "Czy chcesz przejść do strony pobierania?"_s);
        // Both pl rows answer no, so no page may be opened.
        QVERIFY(m_opened.isEmpty());
    } else {
        QCOMPARE(m_questions[0],
                 u"Elŝuto de novaj vortaroj|Aperis pli nova versio:\n\nTremvik 3.1\n\n"
                 "Vi devas ĝin instali por povi elŝuti la vortarojn el la servilo.\n"
                 "Ĉu vi volas iri al la elŝutiga retpaĝo?"_s);
        // The page lies beside the nv folder, not in it, and its address is built from the server
        // base the updater was given.
        QCOMPARE(m_opened, QStringList{u"https://localhost:%1/esp/util/tremvik/index.php"_s.arg(
                               m_server.port())});
    }
    QCOMPARE(m_states.last(), UpdateState::NewVersion);
    QCOMPARE(folderBytes(m_local->path()), before); // no temporary file either
}

void TestUpdater::badChecksumFile()
{
    // Six sums of four bytes each, lowest byte first: byte 0 begins the first sum and byte 20 the
    // sixth, the combined one.
    QByteArray crc(24, '\0');
    crc[0] = 1;
    crc[20] = 0x11; // not 0x10, the combined checksum of 1, 0, 0, 0, 0
    fixture::writeFile(serverNv() + u"/tcrc.bin"_s, crc);
    QCOMPARE(run(), UpdateState::Failed);
    // The checksum file is checked against itself before it is used, so no data file is requested
    // on the strength of a bad one.
    QCOMPARE(fetchedNames(), (QStringList{u"program_id.txt"_s, u"tcrc.bin"_s}));
    QCOMPARE(m_states.last(), UpdateState::Failed);
    QCOMPARE(m_reloads, 0);
}

void TestUpdater::thirdOfThreeDownloadsFails()
{
    Dictionary fresh = localDictionary();
    fresh.plLines = LineList();
    for (const char16_t *w : {u"dom", u"kot", u"żaba", u"język", u"nowy"})
        fresh.plLines.append(w);
    fresh.coLines.append(u"extra");
    // This call refreshes only sums 1 and 5. Sums 0 and 2 are set after it for the two other
    // changed lists, and sum 5 is then computed once more because it depends on them.
    fresh = withChangedEsperantoLine(fresh, u"kato"_s, u"katino"_s);
    fresh.storedChecksums[0] = textChecksum(fresh.plLines);
    fresh.storedChecksums[2] = textChecksum(fresh.coLines);
    fresh.storedChecksums[5] = combinedChecksum(fresh.storedChecksums.data());
    publish(fresh);
    // Files are downloaded by index, so dpl.txt and deo.txt have already arrived when dco.txt
    // fails. That makes the unchanged folder below a check that finished downloads are thrown away
    // too.
    m_server.failing.insert(u"/esp/util/tremvik/nv/dco.txt"_s);
    const QByteArray before = folderBytes(m_local->path());

    QCOMPARE(run(), UpdateState::Failed);
    QCOMPARE(fetchedNames(), (QStringList{u"program_id.txt"_s, u"tcrc.bin"_s, u"dpl.txt"_s,
                                          u"deo.txt"_s, u"dco.txt"_s}));
    // The download failure shows first, then the failed update.
    QCOMPARE(m_states.mid(m_states.size() - 2),
             (QList{UpdateState::DownloadFailed, UpdateState::Failed}));
    QCOMPARE(m_reloads, 0);
    QCOMPARE(folderBytes(m_local->path()), before); // no temporary copy either
}

void TestUpdater::corruptedFileOnServerIsRefused()
{
    const Dictionary fresh = withChangedEsperantoLine(localDictionary(), u"kato"_s, u"katino"_s);
    publish(fresh);
    // The file on the server is not the one its checksum file announces.
    QByteArray deo = fixture::readFile(serverNv() + u"/deo.txt"_s);
    // Changing the case of one letter keeps the length the same, so only the checksum can reveal
    // the difference.
    deo.replace("katino", "katinO");
    fixture::writeFile(serverNv() + u"/deo.txt"_s, deo);
    const LoadResult before = loadDictionaryFiles(m_local->path());

    QCOMPARE(run(), UpdateState::Failed);
    QCOMPARE(m_reloads, 0);
    const LoadResult after = loadDictionaryFiles(m_local->path());
    QVERIFY(after.ok()); // the next start still loads
    QCOMPARE(after.dictionary->storedChecksums, before.dictionary->storedChecksums);
}

void TestUpdater::emptyProgramIdIsAFailedDownload()
{
    fixture::writeFile(serverNv() + u"/program_id.txt"_s, "");
    QCOMPARE(run(), UpdateState::DownloadFailed);
    QCOMPARE(fetchedNames(), QStringList{u"program_id.txt"_s});
    // An empty answer must not be taken for another version, which would have asked the user about
    // a download page.
    QVERIFY(m_questions.isEmpty());
    // The byte C5 opens a two-byte UTF-8 character, but a line break follows it, so the text
    // cannot be decoded and is treated like a failed download.
    fixture::writeFile(serverNv() + u"/program_id.txt"_s, "Tremvik \xC5\n");
    QCOMPARE(run(), UpdateState::DownloadFailed);
}

void TestUpdater::noServer()
{
    const QByteArray before = folderBytes(m_local->path());
    TestHttpsServer closed; // a port nobody listens on
    QTcpServer probe;
    // Port 0 lets the system choose a free port. After the probe closes, a connection to that port
    // is refused, provided no other program takes it in the meantime.
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    HttpsClient client;
    client.setTrustedAuthorities(m_trust);
    // Set without field names, so the callbacks must stay in the order in which Window declares
    // them: state, events, question, address, reload.
    DictionaryUpdater::Window window{[this](UpdateState s) { m_states << s; }, [] {},
                                     [](const QString &, const QString &) { return false; },
                                     [](const QString &) {}, [] { return true; }};
    const LoadResult local = loadDictionaryFiles(m_local->path());
    DictionaryUpdater updater(client, u"https://localhost:%1/esp/util/tremvik/"_s.arg(port),
                              m_local->path(), window);
    QCOMPARE(
        updater.run(Side::pl, local.dictionary->programId(), local.dictionary->storedChecksums),
        UpdateState::DownloadFailed);
    QCOMPARE(m_states, (QList{UpdateState::Checking, UpdateState::DownloadFailed}));
    QCOMPARE(folderBytes(m_local->path()), before);
}

void TestUpdater::untrustedAuthority()
{
    m_trust = {m_other.authority};
    QCOMPARE(run(), UpdateState::DownloadFailed);
    QCOMPARE(m_states.last(), UpdateState::DownloadFailed);
    QVERIFY(m_server.requests.isEmpty()); // no request crossed the refused connection
}

void TestUpdater::wrongHostName()
{
    // The certificate names localhost; the address names 127.0.0.1.
    QCOMPARE(run(Side::pl, u"127.0.0.1"_s), UpdateState::DownloadFailed);
    // The authority is still the trusted one here, so the host name is what the connection fails
    // on, and it fails before a request is sent.
    QVERIFY(m_server.requests.isEmpty());
}

void TestUpdater::leftoverCopiesAreNeverInstalled()
{
    // A copy left by a run that never ended must not ride along with this one.
    fixture::writeFile(m_local->filePath(u"tmp_dpl.txt"_s), "garbage\n");
    // Nothing is downloaded for dpl.txt in this run, yet the old copy has to go: removing
    // leftovers may not depend on having something to install.
    QCOMPARE(run(), UpdateState::Current);
    QVERIFY(!QFile::exists(m_local->filePath(u"tmp_dpl.txt"_s)));
}

void TestUpdater::clientRedirectsOnlyToHttps()
{
    HttpsClient client;
    client.setTrustedAuthorities(m_trust);
    const QString base = u"https://localhost:%1"_s.arg(m_server.port());
    fixture::writeFile(m_server.root + u"/moved.txt"_s, "here");
    // The target is a complete https address, so following it keeps the scheme. The /down redirect
    // set up below leads to plain http instead.
    m_server.redirects.insert(u"/same"_s, (base + u"/moved.txt"_s).toUtf8());
    // A plain-http server that would answer, so only the client's refusal can fail it.
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
    connect(&plain, &QTcpServer::newConnection, this, [&plain] {
        QTcpSocket *socket = plain.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nplain");
        });
    });
    const QByteArray downgrade =
        "http://localhost:" + QByteArray::number(plain.serverPort()) + "/x";
    m_server.redirects.insert(u"/down"_s, downgrade);
    const HttpsClient::Response followed = client.get(QUrl(base + u"/same"_s));
    QVERIFY2(followed.ok, qPrintable(followed.error));
    // The body comes from moved.txt, which shows that the redirect was followed and not merely
    // accepted.
    QCOMPARE(followed.body, QByteArray("here"));
    QVERIFY(!client.get(QUrl(base + u"/down"_s)).ok);
    QVERIFY(!client.get(QUrl(QString::fromLatin1(downgrade))).ok); // nor asked for directly
}

void TestUpdater::clientGivesUpOnSilence()
{
    HttpsClient client;
    client.setTrustedAuthorities(m_trust);
    // run() would set ten seconds, so this test uses its own client and waits only 0.3 s for a
    // server that never answers.
    client.setTimeout(300);
    m_server.silent.insert(u"/esp/util/tremvik/nv/program_id.txt"_s);
    const HttpsClient::Response response = client.get(
        QUrl(u"https://localhost:%1/esp/util/tremvik/nv/program_id.txt"_s.arg(m_server.port())));
    QVERIFY(!response.ok);
    m_server.silent.clear();
}

void TestUpdater::clientGivesUpAtTheDeadline()
{
    // One byte every 50 ms keeps a 300 ms inactivity timeout from ever firing.
    HttpsClient client;
    client.setTrustedAuthorities(m_trust);
    client.setTimeout(300);
    client.setDeadline(800);
    // At one byte every 50 ms this body would need 500 seconds, so the 800 ms deadline is the
    // limit that ends the request.
    fixture::writeFile(m_server.root + u"/slow.txt"_s, QByteArray(10000, 'x'));
    m_server.dripping.insert(u"/slow.txt"_s);
    const HttpsClient::Response response =
        client.get(QUrl(u"https://localhost:%1/slow.txt"_s.arg(m_server.port())));
    QVERIFY(!response.ok);
    QCOMPARE(response.error, u"no whole answer within 800 ms"_s);

    // Through the update: a failed download, and the window free again.
    fixture::writeFile(serverNv() + u"/program_id.txt"_s, "Tremvik 3.0\n" + QByteArray(100, '#'));
    m_server.dripping.insert(u"/esp/util/tremvik/nv/program_id.txt"_s);
    m_deadline = 800;
    QCOMPARE(run(), UpdateState::DownloadFailed);
    // init() does not empty this set, so the test does it itself to keep later downloads at full
    // speed.
    m_server.dripping.clear();
}

void TestUpdater::failedFileOperationFailsTheUpdate_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::newRow("writing the identification") << u"write"_s << u"tmp_program_id.txt"_s;
    QTest::newRow("writing the checksum file") << u"write"_s << u"tmp_tcrc.bin"_s;
    QTest::newRow("writing a data file") << u"write"_s << u"tmp_deo.txt"_s;
    QTest::newRow("keeping a backup") << u"write"_s << u"bak_deo.txt"_s;
    QTest::newRow("flushing the folder") << u"sync"_s << QString();
    QTest::newRow("putting a file in place") << u"rename"_s << u"tmp_deo.txt"_s;
}

void TestUpdater::failedFileOperationFailsTheUpdate()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);
    publish(withChangedEsperantoLine(localDictionary(), u"kato"_s, u"katino"_s));
    const QByteArray before = folderBytes(m_local->path());
    bool failed = false;
    // Fails the first operation that matches the row, and only that one, so the clean-up that
    // follows can still write, rename and flush. The assignment in the return both remembers the
    // failure and reports it.
    FailingFileOperations files([&](const char *op, const QString &path) {
        if (failed || QLatin1StringView(op) != operation || !path.contains(name))
            return false;
        return failed = true;
    });
    // Trouble on the local disk gives Failed, even while the identification is being saved;
    // DownloadFailed is left for trouble with the server.
    QCOMPARE(run(Side::pl, u"localhost"_s, files), UpdateState::Failed);
    // Confirms that the operation named in the row really took place, so the state above was not
    // caused by something else.
    QVERIFY(failed);
    QCOMPARE(m_states.last(), UpdateState::Failed);
    QCOMPARE(m_reloads, 0);
    QCOMPARE(folderBytes(m_local->path()), before);
}

// A real write that fails: the process may write no file larger than a few hundred bytes.
void TestUpdater::fullDiskFailsTheUpdate()
{
#ifdef Q_OS_LINUX
    publishLargeEsperantoFile(4000);
    const QByteArray before = folderBytes(m_local->path());
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN); // EFBIG instead of a signal
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, which lets the process raise the soft
    // one again afterwards.
    small.rlim_cur = 400;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const UpdateState state = run();
    // The limit and the signal handler are restored before the first check of the result, because
    // a failing QCOMPARE returns at once and would leave the whole test process unable to write
    // larger files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    QCOMPARE(state, UpdateState::Failed);
    QCOMPARE(m_reloads, 0);
    QCOMPARE(folderBytes(m_local->path()), before);
#else
    QSKIP("needs RLIMIT_FSIZE");
#endif
}

void TestUpdater::settingsAndTexts()
{
    QCOMPARE(letterLink(u"autor@example.org"_s), u"mailto:autor@example.org ?Subject=Tremvik3"_s);
    QVERIFY(serverBase().startsWith(u"https://"_s));
    QVERIFY(serverBase().endsWith(u"/esp/util/tremvik/"_s));
    QCOMPARE(dataFileUrl(u"https://h/esp/util/tremvik/"_s, 5),
             u"https://h/esp/util/tremvik/nv/tcrc.bin"_s);
    // For each state the Polish text comes first, then the Esperanto one. The two kinds of failure
    // differ only in their exclamation marks: three for a failed download, one for a failed
    // update.
    const std::pair<UpdateState, std::pair<const char16_t *, const char16_t *>> texts[] = {
        {UpdateState::Checking, {u"Sprawdzanie", u"Kontrolo"}},
        {UpdateState::DownloadFailed, {u"Błąd!!!", u"Eraro!!!"}},
        {UpdateState::NewVersion, {u"Nowa wersja!", u"Nova versio!"}},
        {UpdateState::Loading, {u"Ładowanie", u"Elŝuto"}},
        {UpdateState::NewDictionaries, {u"Nowe słowniki", u"Novaj vortaroj"}},
        {UpdateState::Current, {u"Aktualne", u"Aktualaj"}},
        {UpdateState::Failed, {u"Błąd!", u"Eraro!"}},
    };
    for (const auto &[state, pair] : texts) {
        QCOMPARE(updateStateText(state, Side::pl), QString::fromUtf16(pair.first));
        QCOMPARE(updateStateText(state, Side::eo), QString::fromUtf16(pair.second));
    }
}

// Updates of the folder while command-line queries read it: no update fails because a query
// runs, no query fails because an update runs, and every answer is the old or the new one.
void TestUpdater::updatesWhileQueriesRead()
{
    const Dictionary older = localDictionary();
    const Dictionary newer = withChangedEsperantoLine(older, u"kato"_s, u"katino"_s);
    const QString local = m_local->path();
    const QStringList lookup{u"lookup"_s, u"pl"_s, u"kot"_s, u"--data"_s, local};
    QString answers[2];
    // The answer before the update and the one after it are the only two the reader thread will
    // accept later.
    answers[0] = runCli(lookup).out;
    publish(newer);
    QCOMPARE(run(), UpdateState::NewDictionaries);
    answers[1] = runCli(lookup).out;
    QVERIFY(answers[0].contains(u"kato"_s) && answers[1].contains(u"katino"_s));

    constexpr int Updates = 20;
    // Atomic because this thread clears it while the reader polls it. The plain variables below
    // are touched by the reader alone until join() and read here only afterwards.
    std::atomic<bool> updating{true};
    QStringList readerFailures;
    int reads = 0;
    std::thread reader([&] {
        while (updating) {
            // For lookup the output must also be one of the two known answers; for verify the exit
            // code and an empty error output decide.
            for (const QStringList &args : {lookup, QStringList{u"verify"_s, u"--data"_s, local}}) {
                const CliRun query = runCli(args);
                ++reads;
                if (query.exitCode != 0 || !query.err.isEmpty() ||
                    (args == lookup && query.out != answers[0] && query.out != answers[1]))
                    readerFailures << QStringLiteral("exit %1: %2%3")
                                          .arg(query.exitCode)
                                          .arg(query.out, query.err);
            }
        }
    });
    QList<UpdateState> outcomes;
    for (int i = 0; i < Updates; ++i) {
        // The folder holds the newer dictionary at this point, so starting with the older one
        // gives each of the 20 runs a real change to install.
        publish(i % 2 ? newer : older);
        // Outcomes are collected and compared only after join(). A check that failed here would
        // return while the thread is still running, and destroying a running std::thread ends the
        // program.
        outcomes << run();
    }
    updating = false;
    reader.join();
    qInfo("%d updates and %d queries in parallel; failures: %lld updates, %lld queries", Updates,
          reads, qlonglong(outcomes.count(UpdateState::Failed)), qlonglong(readerFailures.size()));
    QCOMPARE(outcomes.count(UpdateState::NewDictionaries), Updates);
    QVERIFY2(readerFailures.isEmpty(), qPrintable(readerFailures.join(u'\n')));
    // Guards against a run in which the updates finished before the reader had started, which
    // would prove nothing.
    QVERIFY(reads > 0);
}

QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
