#include "dictfixture.h"
#include "stampfixture.h"

#include "cli/readcommand.h"
#include "compiler/generator.h"
#include "dict/fileoperations.h"
#include "dict/loader.h"
#include "dict/qtentrytext.h"
#include "dict/qtverificationstamp.h"
#include "format/keytextcache.h"
#include "format/stampedfolder.h"
#include "lookup/inflectedforms.h"
#include "lookup/inflectiontables.h"
#include "lookup/qtheadwordlookup.h"
#include "query/cachefiles.h"
#include "search/entrykeytexts.h"
#include "search/qtkeytextcache.h"
#include "search/searchcommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct ReadOutcome {
    int code = -2;
    std::string out, err;
};

std::string contentsOf(std::FILE *file)
{
    std::string bytes;
    std::rewind(file);
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// Runs the read command of `arguments` in this process, as tremvik-cli does, with `input`
// as its standard input (or the file or folder `inputPath`, when given), and gives what it
// printed on each stream and its exit code.
ReadOutcome runRead(const QStringList &arguments, const QByteArray &input = {},
                    const QString &inputPath = {})
{
    std::vector<std::string> bytes;
    for (const QString &a : arguments)
        bytes.push_back(a.toStdString());
    const ReadCommand *command = findReadCommand(bytes.front());
    if (!command)
        qFatal("%s is no read command", bytes.front().c_str());
    const std::vector<std::string_view> views(bytes.begin() + 1, bytes.end());
    std::FILE *out = std::tmpfile(), *err = std::tmpfile(), *in = std::tmpfile();
    std::fwrite(input.constData(), 1, std::size_t(input.size()), in);
    std::rewind(in);
    std::fflush(stdout);
    std::fflush(stderr);
    const int saved[3] = {::dup(0), ::dup(1), ::dup(2)};
    const int pathInput =
        inputPath.isEmpty() ? -1 : ::open(QFile::encodeName(inputPath).constData(), O_RDONLY);
    ::dup2(pathInput >= 0 ? pathInput : ::fileno(in), 0);
    if (pathInput >= 0)
        ::close(pathInput);
    ::dup2(::fileno(out), 1);
    ::dup2(::fileno(err), 2);
    std::clearerr(stdin);
    ReadOutcome outcome;
    outcome.code = runReadCommand(*command, views, lockUnlessUnsettled);
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd = 0; fd < 3; ++fd) {
        ::dup2(saved[fd], fd);
        ::close(saved[fd]);
    }
    std::clearerr(stdin);
    std::fclose(in);
    outcome.out = contentsOf(out);
    outcome.err = contentsOf(err);
    return outcome;
}

// What a successful read printed.
std::string readOutput(const QStringList &arguments, const QByteArray &input = {})
{
    const ReadOutcome outcome = runRead(arguments, input);
    if (outcome.code != 0)
        qFatal("%s failed with %d: %s", qPrintable(arguments.join(u' ')), outcome.code,
               outcome.err.c_str());
    return outcome.out;
}

} // namespace

using namespace Qt::StringLiterals;

// The queries tremvik-cli answers without Qt: which arguments it takes, where it finds the
// full tool's stamps, and that its answers are the full tool's.
// The read commands as tremvik-cli runs them in one process: which commands they are, where
// they find the stamps, that their answers are those of the loaded dictionary, and how they
// open a folder in every state it may be in.
class TestReadCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readCommandsOnly_data();
    void readCommandsOnly();
    void stampFolderIsTheFullTools_data();
    void stampFolderIsTheFullTools();
    void answersAsTheLoadedDictionary_data();
    void answersAsTheLoadedDictionary();
    void searchesAsTheWindow_data();
    void searchesAsTheWindow();
    void keysOfAnEarlierStateAreIgnored();
    void keysFromTheFilesAreTheLoadedDictionarys_data();
    void keysFromTheFilesAreTheLoadedDictionarys();
    void verifiesAndStampsAsTheFullTool_data();
    void verifiesAndStampsAsTheFullTool();
    void answersInEveryStateOfTheFolder_data();
    void answersInEveryStateOfTheFolder();
    void formsAnswerAsTheWindowsAnalysis_data();
    void formsAnswerAsTheWindowsAnalysis();

private:
    QTemporaryDir m_tmp;
    QString m_generated;
    QString m_golden; // stamped
};

void TestReadCommands::initTestCase()
{
    // Stamps are made only of files left alone for a while: two seconds, which this build's
    // test seam shortens.
    qputenv("TREMVIK_TEST_STAMP_SETTLE_MS", "100");
    QVERIFY(m_tmp.isValid());
    // The tool's name: the stamps of the Qt code are what the read commands look for.
    QCoreApplication::setApplicationName(u"tremvik-cli"_s);
    qputenv("XDG_CACHE_HOME", m_tmp.filePath(u"cache"_s).toUtf8());
    m_generated = m_tmp.filePath(u"generated"_s);
    QVERIFY(QDir().mkpath(m_generated));
    fixture::writeDictionary(m_generated,
                             buildDictionary(generateSourceRows(2000, 5), u"generated"_s));
    // Folders without a stamp, old enough to be stamped (see StampSettleNs).
    const auto copy = [&](const QString &from, const QString &name) {
        return fixture::dataFolderCopy(from, m_tmp.filePath(name));
    };
    copy(m_generated, u"unstamped generated"_s);
    copy(QStringLiteral(TREMVIK_TEST_DATA_DIR "/golden"), u"unstamped golden"_s);
    const QString damaged = copy(m_generated, u"unstamped damaged"_s);
    const QString deo = dataFilePath(damaged, DataFile::EsperantoLines);
    QByteArray bytes = fixture::readFile(deo);
    bytes[bytes.indexOf('\n') - 1] = 'Q'; // same size, still valid text
    fixture::writeFile(deo, bytes);
    const QString broken = copy(m_generated, u"unstamped broken text"_s);
    const QString dpl = dataFilePath(broken, DataFile::PolishLines);
    bytes = fixture::readFile(dpl);
    bytes[1] = '\xC3'; // a lead byte without its continuation
    fixture::writeFile(dpl, bytes);
    QThread::msleep(150);
    m_golden = fixture::stampedCopy(QStringLiteral(TREMVIK_TEST_DATA_DIR "/golden"),
                                    m_tmp.filePath(u"stamped golden"_s));
}

void TestReadCommands::readCommandsOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("read");
    for (const char *name : {"lookup", "forms", "forms-of", "search", "show", "sync"})
        QTest::newRow(name) << QString::fromUtf8(name) << true;
    // What needs Qt stays with the full tool.
    for (const char *name : {"xsystem", "verify", "build", "publish", "", "--help", "Lookup"})
        QTest::newRow(name) << QString::fromUtf8(name) << false;
}

// The commands the installed tool answers in its own process, and no other.
void TestReadCommands::readCommandsOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, read);
    const ReadCommand *command = findReadCommand(name.toStdString());
    QCOMPARE(command != nullptr, read);
    if (command)
        QCOMPARE(QString::fromUtf8(command->name.data(), qsizetype(command->name.size())), name);
}

void TestReadCommands::stampFolderIsTheFullTools_data()
{
    QTest::addColumn<QByteArray>("cacheHome");
    QTest::newRow("XDG_CACHE_HOME") << m_tmp.filePath(u"xdg cache"_s).toUtf8();
    QTest::newRow("HOME only") << QByteArray();
}

void TestReadCommands::stampFolderIsTheFullTools()
{
    QFETCH(QByteArray, cacheHome);
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    if (cacheHome.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", cacheHome);
    const QString quick = QString::fromStdString(stampCacheFolder());
    const QString full = verificationStampFolder();
    // The read commands and the Qt code share the rule; on Linux it is where Qt puts caches, as it
    // was before Qt's location was given up for it.
    const QString cache = QString::fromStdString(userCacheFolder());
    const QString platforms =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    qputenv("XDG_CACHE_HOME", saved);
    QCOMPARE(quick, full);
    QCOMPARE(quick, cache + u"/tremvik-cli/verified"_s);
#if defined(Q_OS_LINUX)
    QCOMPARE(cache, platforms);
#else
    Q_UNUSED(platforms);
#endif
}

void TestReadCommands::answersAsTheLoadedDictionary_data()
{
    QTest::addColumn<QString>("source");
    // Enough entries for the keys to be made in parts, by several threads.
    const QString large = m_tmp.filePath(u"large generated"_s);
    if (!QFileInfo::exists(large)) {
        QDir().mkpath(large);
        fixture::writeDictionary(large, buildDictionary(generateSourceRows(12000, 7), u"large"_s));
    }
    QTest::newRow("generated, in parts") << large;
    // A byte order mark, CR LF breaks, no break after the last line.
    QTest::newRow("golden") << QStringLiteral(TREMVIK_TEST_DATA_DIR "/golden");
}

// A lookup prints what the loaded dictionary selects: ROW, a tab, the entry text and a line
// feed, or nothing for an empty table.
void TestReadCommands::answersAsTheLoadedDictionary()
{
    QFETCH(QString, source);
    const QString folder =
        fixture::stampedCopy(source, m_tmp.filePath(QString::fromUtf8(QTest::currentDataTag())));
    const std::shared_ptr<const Dictionary> d = loadDictionaryFiles(folder).dictionary;
    QVERIFY(d);
    QStringList texts{u""_s, u"a"_s, u"KO"_s, u"żżżż"_s, u"ŝ"_s, u"zz top"_s, u"😀"_s, u"\u00A0"_s};
    for (qsizetype row = 0; row < d->entryCount(Side::pl); row += 97)
        texts << d->headword(Side::pl, row).toString() << d->headword(Side::eo, row).toString();
    for (const Side side : {Side::pl, Side::eo}) {
        for (const QString &text : texts) {
            const std::string printed =
                readOutput({u"lookup"_s, side == Side::pl ? u"pl"_s : u"eo"_s, u"--data"_s, folder,
                            u"--"_s, text});
            const qsizetype row = lookupHeadwordRow(*d, side, text);
            const QString expected =
                row < 0 ? QString()
                        : QString::number(row) + u'\t' + entryText(*d, side, row) + u'\n';
            QCOMPARE(QString::fromStdString(printed), expected);
        }
    }
}

void TestReadCommands::searchesAsTheWindow_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("flags"); // shift 1, ctrl 2, alt 4
    QTest::newRow("whole text") << u"ka"_s << 0;
    QTest::newRow("with diacritics") << u"Ŝ"_s << 0;
    QTest::newRow("nowhere") << u"qqqq"_s << 0;
    QTest::newRow("across the colon") << u"a : k"_s << 0;
    QTest::newRow("all of") << u"a  o"_s << 1;
    QTest::newRow("any of") << u"zz ka"_s << 2;
    QTest::newRow("none of") << u"a e"_s << 4;
    QTest::newRow("blanks only") << u" \t "_s << 0;
}

// A search prints what the window's scan, entry by entry, finds: through keys it makes from
// the stamped files on the first run and through the keys file it left on the next.
void TestReadCommands::searchesAsTheWindow()
{
    QFETCH(QString, phrase);
    QFETCH(int, flags);
    const bool shift = flags & 1, ctrl = flags & 2, alt = flags & 4;
    const QString folder = fixture::stampedCopy(
        m_generated, m_tmp.filePath(u"searched "_s + QString::fromUtf8(QTest::currentDataTag())));
    const Result<VerificationStamp> stamp = matchingVerificationStamp(folder);
    QVERIFY2(stamp.ok(), qPrintable(stamp.error()));
    const std::shared_ptr<const Dictionary> d = loadDictionaryFiles(folder).dictionary;
    QVERIFY(d);
    for (const Side side : {Side::pl, Side::eo}) {
        QStringList arguments{u"search"_s, side == Side::pl ? u"pl"_s : u"eo"_s, u"all"_s,
                              u"--data"_s, folder};
        for (const auto &[on, flag] : {std::pair{shift, u"--shift"_s}, std::pair{ctrl, u"--ctrl"_s},
                                       std::pair{alt, u"--alt"_s}}) {
            if (on)
                arguments << flag;
        }
        arguments << u"--"_s << phrase;
        const std::optional<PhraseQuery> query = buildPhraseQuery(phrase, shift, ctrl, alt);
        QString expected;
        if (query) {
            findAllMatches(*query, *d, side, [&](qsizetype row) {
                expected += QString::number(row) + u'\t' + entryText(*d, side, row) + u'\n';
                return true;
            });
        }
        QCOMPARE(QString::fromStdString(readOutput(arguments)), expected);
        // A phrase of blanks looks for nothing, and needs no keys.
        QCOMPARE(QFile::exists(keyTextCachePath(*stamp, side)), query.has_value());
        QCOMPARE(QString::fromStdString(readOutput(arguments)), expected);
    }
}

// A keys file left from what the folder held before (an update replaced the files, the
// keys stayed) names the earlier stamp's digest: it is not believed, and the search makes
// new keys.
void TestReadCommands::keysOfAnEarlierStateAreIgnored()
{
    const QString folder = fixture::stampedCopy(m_generated, m_tmp.filePath(u"replaced"_s));
    const Result<VerificationStamp> earlier = matchingVerificationStamp(folder);
    QVERIFY2(earlier.ok(), qPrintable(earlier.error()));
    const std::shared_ptr<const Dictionary> before = loadDictionaryFiles(folder).dictionary;
    QVERIFY(before);
    QVERIFY(writeKeyTextCache(*earlier, Side::pl, buildEntryKeyTexts(*before, Side::pl), *before,
                              systemFileOperations()));
    const QByteArray earlierKeys = fixture::readFile(keyTextCachePath(*earlier, Side::pl));
    const QStringList search{u"search"_s, u"pl"_s, u"all"_s, u"a"_s, u"--data"_s, folder};
    const std::string earlierAnswer = readOutput(search);
    QVERIFY(!earlierAnswer.empty());
    // The keys of the state they were made for are used, not made again.
    QCOMPARE(fixture::readFile(keyTextCachePath(*earlier, Side::pl)), earlierKeys);

    // The same entries under another caption: the keys would even fit the table's size.
    const QString renamed = m_tmp.filePath(u"renamed"_s);
    QVERIFY(QDir().mkpath(renamed));
    fixture::writeDictionary(renamed, buildDictionary(generateSourceRows(2000, 5), u"renamed"_s));
    QThread::msleep(20);
    fixture::stampedCopy(renamed, folder);
    const Result<VerificationStamp> later = matchingVerificationStamp(folder);
    QVERIFY2(later.ok(), qPrintable(later.error()));
    QVERIFY(later->matched.digest != earlier->matched.digest);
    QCOMPARE(keyTextCachePath(*later, Side::pl), keyTextCachePath(*earlier, Side::pl));
    fixture::writeFile(keyTextCachePath(*later, Side::pl), earlierKeys);
    QCOMPARE(readOutput(search), earlierAnswer);
    QVERIFY(fixture::readFile(keyTextCachePath(*later, Side::pl)) != earlierKeys);
}

void TestReadCommands::keysFromTheFilesAreTheLoadedDictionarys_data()
{
    QTest::addColumn<QString>("source");
    // Enough entries for the keys to be made in parts, by several threads.
    const QString large = m_tmp.filePath(u"large generated"_s);
    if (!QFileInfo::exists(large)) {
        QDir().mkpath(large);
        fixture::writeDictionary(large, buildDictionary(generateSourceRows(12000, 7), u"large"_s));
    }
    QTest::newRow("generated, in parts") << large;
    // A byte order mark, CR LF breaks, no break after the last line.
    QTest::newRow("golden") << QStringLiteral(TREMVIK_TEST_DATA_DIR "/golden");
}

// The keys file made straight from the stamped files' UTF-8 lines (as a search makes a
// missing one) is, byte for byte, the one made of the loaded dictionary's texts.
void TestReadCommands::keysFromTheFilesAreTheLoadedDictionarys()
{
    QFETCH(QString, source);
    const QString folder =
        fixture::stampedCopy(source, m_tmp.filePath(u"keys of "_s + QFileInfo(source).fileName()));
    const Result<VerificationStamp> stamp = matchingVerificationStamp(folder);
    QVERIFY2(stamp.ok(), qPrintable(stamp.error()));
    const std::shared_ptr<const Dictionary> d = loadDictionaryFiles(folder).dictionary;
    QVERIFY(d);
    for (const Side side : {Side::pl, Side::eo}) {
        QVERIFY(writeKeyTextCache(*stamp, side, buildEntryKeyTexts(*d, side), *d,
                                  systemFileOperations()));
        const std::optional<std::string> fromFiles =
            keyCacheBytesOf(QFile::encodeName(folder).toStdString(), stamp->matched, side);
        QVERIFY(fromFiles);
        QCOMPARE(QByteArray::fromStdString(*fromFiles),
                 fixture::readFile(keyTextCachePath(*stamp, side)));
    }
}

void TestReadCommands::verifiesAndStampsAsTheFullTool_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("verifies");
    QTest::newRow("generated") << u"unstamped generated"_s << true;
    // A byte order mark, CR LF breaks, no break after the last line.
    QTest::newRow("golden") << u"unstamped golden"_s << true;
    QTest::newRow("a checksum that does not match") << u"unstamped damaged"_s << false;
    QTest::newRow("text that is not UTF-8") << u"unstamped broken text"_s << false;
}

// Without a stamp a lookup verifies the folder by the loader's rules: it answers and leaves
// the very stamp the Qt code's load would have written; a folder the loader refuses is
// reported as the loader reports it, and left unstamped.
void TestReadCommands::verifiesAndStampsAsTheFullTool()
{
    QFETCH(QString, name);
    QFETCH(bool, verifies);
    const QString folder = m_tmp.filePath(name);
    const QString stamp = verificationStampPath(folder);
    QVERIFY(!QFile::exists(stamp));
    const ReadOutcome read = runRead({u"lookup"_s, u"eo"_s, u"ka"_s, u"--data"_s, folder});
    const LoadResult loaded = loadDictionaryFiles(folder);
    QCOMPARE(loaded.ok(), verifies);
    QCOMPARE(read.code, verifies ? 0 : 1);
    QCOMPARE(QFile::exists(stamp), verifies);
    if (!verifies) {
        QCOMPARE(QString::fromStdString(read.err), u"tremvik-cli: cannot load dictionaries: "_s +
                                                       loaded.failedPath + u": "_s + loaded.reason +
                                                       u'\n');
        QVERIFY(read.out.empty());
        return;
    }
    const std::shared_ptr<const Dictionary> d = loaded.dictionary;
    const qsizetype row = lookupHeadwordRow(*d, Side::eo, u"ka");
    QCOMPARE(QString::fromStdString(read.out),
             QString::number(row) + u'\t' + entryText(*d, Side::eo, row) + u'\n');
    const QByteArray quickStamp = fixture::readFile(stamp);
    QVERIFY(QFile::remove(stamp));
    const Result<FolderIdentity> ids = qtFolderIdentity(folder);
    LineStartIndexes indexes;
    const LoadResult again = loadDictionaryFiles(folder, &indexes);
    QVERIFY(ids.ok() && again.ok());
    QVERIFY(writeVerificationStamp(folder, *ids, *again.dictionary, indexes, systemFileOperations())
                .ok());
    QCOMPARE(fixture::readFile(stamp), quickStamp);
}

void TestReadCommands::answersInEveryStateOfTheFolder_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("settled");
    QTest::newRow("an update's leftover") << u"tmp_deo.txt"_s << false;
    QTest::newRow("a commit mark") << u"commit.mark"_s << false;
    QTest::newRow("a file changed just now") << u"change"_s << true;
    QTest::newRow("no stamp, files too fresh to stamp") << u"unstamped"_s << true;
    QTest::newRow("a torn stamp") << u"torn"_s << true;
    QTest::newRow("a torn stamp and no keys") << u"torn, no keys"_s << true;
}

// Whatever an interrupted replacement left is for the full tool to settle first: nothing is
// printed. In every other state each read command answers as through a whole stamp: from
// the files verified in full where the stamp no longer fits or cannot be written yet.
void TestReadCommands::answersInEveryStateOfTheFolder()
{
    QFETCH(QString, state);
    QFETCH(bool, settled);
    const QString folder = fixture::stampedCopy(m_generated, m_tmp.filePath(u"state "_s + state));
    const QString data = u"--data="_s + folder;
    const QList<QStringList> reads = {
        {u"lookup"_s, u"pl"_s, u"ka"_s, data},
        {u"lookup"_s, u"eo"_s, u"-"_s, data},
        {u"search"_s, u"pl"_s, u"all"_s, u"a"_s, data},
        {u"search"_s, u"eo"_s, u"previous"_s, u"--row=900"_s, u"o"_s, data},
        {u"search"_s, u"pl"_s, u"next"_s, u"--row=5"_s, u"-"_s, data},
        {u"show"_s, u"pl"_s, u"7"_s, data},
        {u"sync"_s, u"eo"_s, u"-"_s, data},
    };
    const QByteArray input = "3\nka\r\nzzz\n";
    QList<ReadOutcome> expected;
    for (const QStringList &read : reads)
        expected << runRead(read, input);
    const QString stamp = verificationStampPath(folder);
    if (state == u"change") {
        QThread::msleep(20);
        const QString deo = dataFilePath(folder, DataFile::EsperantoLines);
        fixture::writeFile(deo, fixture::readFile(deo));
    } else if (state == u"unstamped") {
        QVERIFY(QFile::remove(stamp));
        const QString deo = dataFilePath(folder, DataFile::EsperantoLines);
        fixture::writeFile(deo, fixture::readFile(deo));
    } else if (state.startsWith(u"torn")) {
        // The index as a crash may leave it: zeros from the header's end on.
        QByteArray bytes = fixture::readFile(stamp);
        const Result<VerificationStamp> whole = matchingVerificationStamp(folder);
        QVERIFY(whole.ok());
        if (state.endsWith(u"no keys")) {
            QVERIFY(QFile::remove(keyTextCachePath(*whole, Side::pl)));
            QVERIFY(QFile::remove(keyTextCachePath(*whole, Side::eo)));
        }
        std::fill(bytes.begin() + qsizetype(whole->matched.layout.headerSize), bytes.end(), '\0');
        fixture::writeFile(stamp, bytes);
    } else {
        fixture::writeFile(QDir(folder).filePath(state), "x");
    }
    for (qsizetype i = 0; i < reads.size(); ++i) {
        const ReadOutcome read = runRead(reads[i], input);
        QCOMPARE(read.code, settled ? expected[i].code : ReadUnsettled);
        QCOMPARE(read.err, settled ? expected[i].err : std::string());
        QCOMPARE(read.out, settled ? expected[i].out : std::string());
    }
    // A torn stamp is made whole again by the verification, once the files are old enough.
    if (state.startsWith(u"torn")) {
        QThread::msleep(150);
        QCOMPARE(readOutput(reads.front()), expected.front().out);
        const Result<VerificationStamp> remade = matchingVerificationStamp(folder);
        QVERIFY(remade.ok());
        const std::unique_ptr<StampedFolder> files =
            StampedFolder::open(QFile::encodeName(folder).toStdString(), remade->matched)
                .valueOr(nullptr);
        QVERIFY(files && files->wholeIndexIntact());
    }
}

void TestReadCommands::formsAnswerAsTheWindowsAnalysis_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    const QString bom = u"\uFEFF"_s;
    const QString data = u"--data="_s + m_golden;
    // A byte order mark and CR LF, a line that is not UTF-8, an empty line, a long one, a
    // group of words, and no line feed after the last.
    const QByteArray batch = (u"domu\r\n"_s + bom + u"kotami\n"_s).toUtf8() + "\xC3\n\n" +
                             QByteArray(300, 'a') + "\nzaba\ndomoj\ncxu\ndomo kato\nkatojn";
    const auto row = [](const char *name, const QStringList &arguments, const QByteArray &input) {
        QTest::newRow(name) << arguments << input;
    };
    row("forms", {u"forms"_s, u"pl"_s, u"domu"_s, data}, {});
    row("forms, eo", {u"forms"_s, u"eo"_s, u"katojn"_s, data}, {});
    row("forms, none", {u"forms"_s, u"eo"_s, u"qqq"_s, data}, {});
    row("forms, BOM in the text", {u"forms"_s, u"pl"_s, bom + u"kot"_s, data}, {});
    row("forms, group of words", {u"forms"_s, u"eo"_s, u"domo kato"_s, data}, {});
    row("forms, text after --", {u"forms"_s, u"pl"_s, data, u"--"_s, u"-a"_s}, {});
    row("forms, negative number", {u"forms"_s, u"pl"_s, u"-3"_s, data}, {});
    row("forms batch", {u"forms"_s, u"pl"_s, u"-"_s, data}, batch);
    row("forms batch, eo", {u"forms"_s, u"eo"_s, u"-"_s, data}, batch);
    row("forms batch, no input", {u"forms"_s, u"pl"_s, u"-"_s, data}, {});
    row("forms-of", {u"forms-of"_s, u"pl"_s, u"kot"_s}, {});
    row("forms-of, labels", {u"forms-of"_s, u"--labels"_s, u"eo"_s, u"domo"_s}, {});
    row("forms-of, none", {u"forms-of"_s, u"pl"_s, u"w ogóle"_s}, {});
    row("forms-of, blanks around", {u"forms-of"_s, u"eo"_s, u" kato "_s}, {});
    row("forms-of batch", {u"forms-of"_s, u"pl"_s, u"-"_s, u"--labels"_s}, batch);
    row("forms-of batch, eo", {u"forms-of"_s, u"eo"_s, u"-"_s}, batch);
}

// forms and forms-of print what the window's analysis and inflection tables (through their
// Qt adapters, over the loaded dictionary) give, with the exit code 1 for a text with none; a
// batch answers as one run a line, each ended by an empty line, and refuses a line that is
// not UTF-8 (exit code 2) without stopping.
void TestReadCommands::formsAnswerAsTheWindowsAnalysis()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    const std::shared_ptr<const Dictionary> d = loadDictionaryFiles(m_golden).dictionary;
    QVERIFY(d);
    const bool tables = arguments.front() == u"forms-of";
    const bool labels = arguments.contains(u"--labels"_s);
    QStringList positional = arguments.mid(1);
    positional.removeIf([](const QString &a) { return a.startsWith(u"--"); });
    const Side side = positional[0] == u"pl" ? Side::pl : Side::eo;
    QString error;
    const std::unique_ptr<PolishMorphology> morphology =
        side == Side::pl && !tables ? openInstalledPolishMorphology(&error) : nullptr;
    const std::unique_ptr<PolishFormTables> formTables =
        side == Side::pl && tables ? openInstalledPolishFormTables(&error) : nullptr;
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const HeadwordIndex index = headwordIndexOf(*d, side);
    // One text's answer: its output, its messages and its exit code.
    const auto expect = [&](const QString &text) {
        ReadOutcome one;
        if (tables) {
            const InflectionTable table = qtInflectionTableOf(side, text, formTables.get());
            for (const auto &[tag, form] : labels ? labelledForms(table) : taggedForms(table))
                one.out += tag + '\t' + form + '\n';
            if (one.out.empty())
                one.err =
                    "tremvik-cli: " + qtNoInflectionTableMessage(side, text).toStdString() + '\n';
        } else {
            for (const FormOffer &offer :
                 qtHeadwordOffers(*d, index, side, text, morphology.get())) {
                one.out +=
                    QString::number(offer.row).toStdString() + '\t' + offer.headword.toStdString() +
                    (offer.how.isEmpty() ? std::string() : '\t' + offer.how.toStdString()) + '\n';
            }
        }
        one.code = one.out.empty() ? 1 : 0;
        return one;
    };
    ReadOutcome expected;
    if (positional[1] != u"-") {
        expected = expect(positional[1]);
    } else {
        expected.code = 0;
        QList<QByteArray> lines = input.split('\n');
        if (lines.back().isEmpty())
            lines.removeLast();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (line.endsWith('\r'))
                line.chop(1);
            ReadOutcome one;
            if (line.startsWith("\xEF\xBB\xBF"))
                line.remove(0, 3);
            if (!QUtf8StringView(line).isValidUtf8()) {
                one.err = "tremvik-cli: line " + std::to_string(i + 1) +
                          " of the standard input is not valid UTF-8\n";
                one.code = 2;
            } else {
                one = expect(QString::fromUtf8(line));
            }
            expected.out += one.out + '\n';
            expected.err += one.err;
            expected.code = std::max(expected.code, one.code);
        }
    }
    const ReadOutcome read = runRead(arguments, input);
    QCOMPARE(read.err, expected.err);
    QCOMPARE(read.out, expected.out);
    QCOMPARE(read.code, expected.code);
    // A folder as the standard input is a mistake in the command.
    if (positional[1] == u"-") {
        const ReadOutcome folder = runRead(arguments, {}, m_tmp.path());
        QCOMPARE(folder.code, 2);
        QCOMPARE(folder.err,
                 "tremvik-cli: the standard input is a folder; give the queries one a line\n");
        QVERIFY(folder.out.empty());
    }
}

QTEST_GUILESS_MAIN(TestReadCommands)
#include "tst_readcommands.moc"
