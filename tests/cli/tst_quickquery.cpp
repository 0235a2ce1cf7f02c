#include "dictfixture.h"
#include "stampfixture.h"

#include "cli/quickquery.h"
#include "compiler/generator.h"
#include "datafolder/datafolderreplacement.h"
#include "dict/entrytext.h"
#include "dict/fileoperations.h"
#include "dict/loader.h"
#include "dict/verificationstamp.h"
#include "format/keytextcache.h"
#include "lookup/headwordlookup.h"
#include "query/cachefiles.h"
#include "search/entrykeytexts.h"
#include "search/keytextcache.h"
#include "search/searchcommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// What the quick path printed, or nothing when it left the query to the full tool.
std::optional<std::string> quickOutput(const QuickQuery &query)
{
    std::string printed;
    const std::optional<int> code =
        answerQuickQuery(query, [&](std::string_view text) { printed += text; });
    if (!code)
        return std::nullopt;
    if (*code != 0)
        qFatal("the quick path failed with %d", *code);
    return printed;
}

} // namespace

using namespace Qt::StringLiterals;

// The queries tremvik-cli answers without Qt: which arguments it takes, where it finds the
// full tool's stamps, and that its answers are the full tool's.
class TestQuickQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void plainArgumentsOnly_data();
    void plainArgumentsOnly();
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
    void leavesUnsettledFoldersToTheFullTool_data();
    void leavesUnsettledFoldersToTheFullTool();

private:
    QTemporaryDir m_tmp;
    QString m_generated;
};

void TestQuickQuery::initTestCase()
{
    // Stamps are made only of files left alone for a while: two seconds, which this build's
    // test seam shortens.
    qputenv("TREMVIK_TEST_STAMP_SETTLE_MS", "100");
    QVERIFY(m_tmp.isValid());
    // The full tool's name: its stamps are what the quick path looks for.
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
}

void TestQuickQuery::plainArgumentsOnly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("flags"); // shift 1, ctrl 2, alt 4
    const auto row = [](const char *name, const QStringList &args, bool taken,
                        const QString &text = {}, const QString &folder = u"nv/"_s) {
        QTest::newRow(name) << args << taken << text << folder << 0;
    };
    row("plain", {u"lookup"_s, u"pl"_s, u"kot"_s}, true, u"kot"_s);
    row("folder after", {u"lookup"_s, u"eo"_s, u"ŝlo"_s, u"--data"_s, u"d"_s}, true, u"ŝlo"_s,
        u"d"_s);
    row("folder first, with =", {u"lookup"_s, u"--data=d/e"_s, u"pl"_s, u"a"_s}, true, u"a"_s,
        u"d/e"_s);
    // Which of two folders was meant is not guessed: the full tool says it is a usage error.
    row("a folder given twice",
        {u"lookup"_s, u"--data"_s, u"a"_s, u"pl"_s, u"x"_s, u"--data"_s, u"b"_s}, false);
    row("text after --", {u"lookup"_s, u"pl"_s, u"--"_s, u"-a"_s}, true, u"-a"_s);
    row("empty text", {u"lookup"_s, u"pl"_s, u""_s}, true, u""_s);
    row("batch", {u"lookup"_s, u"pl"_s, u"-"_s}, false);
    row("batch after --", {u"lookup"_s, u"pl"_s, u"--"_s, u"-"_s}, false);
    row("help", {u"lookup"_s, u"pl"_s, u"kot"_s, u"--help"_s}, false);
    row("unknown option", {u"lookup"_s, u"pl"_s, u"kot"_s, u"--row"_s, u"3"_s}, false);
    row("negative number", {u"lookup"_s, u"pl"_s, u"-3"_s}, false);
    row("folder missing", {u"lookup"_s, u"pl"_s, u"kot"_s, u"--data"_s}, false);
    row("other side", {u"lookup"_s, u"de"_s, u"kot"_s}, false);
    row("one argument", {u"lookup"_s, u"pl"_s}, false);
    row("three arguments", {u"lookup"_s, u"pl"_s, u"a"_s, u"b"_s}, false);
    row("other command", {u"show"_s, u"pl"_s, u"3"_s}, false);
    row("no command", {}, false);
    row("search all", {u"search"_s, u"eo"_s, u"all"_s, u"kato"_s}, true, u"kato"_s);
    QTest::newRow("search all, flags anywhere")
        << QStringList{u"search"_s, u"--alt"_s, u"pl"_s,     u"--ctrl"_s,
                       u"all"_s,    u"a b"_s,   u"--shift"_s}
        << true << u"a b"_s << u"nv/"_s << 7;
    row("search first", {u"search"_s, u"pl"_s, u"first"_s, u"a"_s}, false);
    row("search with a row", {u"search"_s, u"pl"_s, u"all"_s, u"--row"_s, u"3"_s, u"a"_s}, false);
    row("search batch", {u"search"_s, u"pl"_s, u"all"_s, u"-"_s}, false);
    row("search flag with a value", {u"search"_s, u"pl"_s, u"all"_s, u"--alt=1"_s, u"a"_s}, false);
    row("lookup flag", {u"lookup"_s, u"pl"_s, u"--alt"_s, u"a"_s}, false);
}

void TestQuickQuery::plainArgumentsOnly()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, taken);
    QFETCH(QString, text);
    QFETCH(QString, folder);
    QFETCH(int, flags);
    std::vector<std::string> bytes;
    for (const QString &a : arguments)
        bytes.push_back(a.toStdString());
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    const std::optional<QuickQuery> query = quickQueryArguments(views);
    QCOMPARE(query.has_value(), taken);
    if (taken) {
        QCOMPARE(query->command, arguments.first() == u"search"_s ? QuickQuery::Command::searchAll
                                                                  : QuickQuery::Command::lookup);
        QCOMPARE(QString::fromStdString(query->text), text);
        QCOMPARE(QString::fromStdString(query->folder), folder);
        QCOMPARE(query->side, arguments.contains(u"eo"_s) ? Side::eo : Side::pl);
        QCOMPARE(int(query->shift) | int(query->ctrl) << 1 | int(query->alt) << 2, flags);
    }
    // Bytes that are not UTF-8 are the full tool's to refuse.
    const std::string broken = "k\xC3";
    QVERIFY(!quickQueryArguments({"lookup", "pl", broken}));
}

void TestQuickQuery::stampFolderIsTheFullTools_data()
{
    QTest::addColumn<QByteArray>("cacheHome");
    QTest::newRow("XDG_CACHE_HOME") << m_tmp.filePath(u"xdg cache"_s).toUtf8();
    QTest::newRow("HOME only") << QByteArray();
}

void TestQuickQuery::stampFolderIsTheFullTools()
{
    QFETCH(QByteArray, cacheHome);
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    if (cacheHome.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", cacheHome);
    const QString quick = QString::fromStdString(stampCacheFolder());
    const QString full = verificationStampFolder();
    // Both doors share the rule; on Linux it is where Qt puts caches, as it was before Qt's
    // location was given up for it.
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

void TestQuickQuery::answersAsTheLoadedDictionary_data()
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

// What the quick path prints is what the full tool prints: ROW, a tab, the entry text and
// a line feed, or nothing for an empty table.
void TestQuickQuery::answersAsTheLoadedDictionary()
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
            const QuickQuery lookup{QuickQuery::Command::lookup, side, text.toStdString(),
                                    QFile::encodeName(folder).toStdString()};
            const std::optional<std::string> quick = quickOutput(lookup);
            QVERIFY2(quick, qPrintable(text));
            const qsizetype row = lookupHeadwordRow(*d, side, text);
            const QString expected =
                row < 0 ? QString()
                        : QString::number(row) + u'\t' + entryText(*d, side, row) + u'\n';
            QCOMPARE(QString::fromStdString(*quick), expected);
        }
    }
}

void TestQuickQuery::searchesAsTheWindow_data()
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

// A search through the keys file prints what the window's scan, entry by entry, finds.
void TestQuickQuery::searchesAsTheWindow()
{
    QFETCH(QString, phrase);
    QFETCH(int, flags);
    const bool shift = flags & 1, ctrl = flags & 2, alt = flags & 4;
    const QString folder =
        fixture::stampedCopy(m_generated, m_tmp.filePath(u"searched "_s + QString::number(flags)));
    const Result<VerificationStamp> stamp = matchingVerificationStamp(folder);
    QVERIFY2(stamp.ok(), qPrintable(stamp.error()));
    const std::shared_ptr<const Dictionary> d = loadDictionaryFiles(folder).dictionary;
    QVERIFY(d);
    for (const Side side : {Side::pl, Side::eo}) {
        const QuickQuery search{QuickQuery::Command::searchAll,
                                side,
                                phrase.toStdString(),
                                QFile::encodeName(folder).toStdString(),
                                shift,
                                ctrl,
                                alt};
        const std::optional<PhraseQuery> query = buildPhraseQuery(phrase, shift, ctrl, alt);
        QString expected;
        if (query) {
            // Without keys yet the quick path has nothing to scan.
            QVERIFY(!quickOutput(search));
            QVERIFY(writeKeyTextCache(*stamp, side, buildEntryKeyTexts(*d, side), *d,
                                      systemFileOperations()));
            findAllMatches(*query, *d, side, [&](qsizetype row) {
                expected += QString::number(row) + u'\t' + entryText(*d, side, row) + u'\n';
                return true;
            });
        }
        const std::optional<std::string> quick = quickOutput(search);
        QVERIFY(quick);
        QCOMPARE(QString::fromStdString(*quick), expected);
    }
}

// A keys file left from what the folder held before (an update replaced the files, the
// keys stayed) names the earlier stamp's digest: it is not believed, and the search is left
// to the full tool, which makes new keys.
void TestQuickQuery::keysOfAnEarlierStateAreIgnored()
{
    const QString folder = fixture::stampedCopy(m_generated, m_tmp.filePath(u"replaced"_s));
    const Result<VerificationStamp> earlier = matchingVerificationStamp(folder);
    QVERIFY2(earlier.ok(), qPrintable(earlier.error()));
    const std::shared_ptr<const Dictionary> before = loadDictionaryFiles(folder).dictionary;
    QVERIFY(before);
    QVERIFY(writeKeyTextCache(*earlier, Side::pl, buildEntryKeyTexts(*before, Side::pl), *before,
                              systemFileOperations()));
    const QByteArray earlierKeys = fixture::readFile(keyTextCachePath(*earlier, Side::pl));
    const QuickQuery search{QuickQuery::Command::searchAll,
                            Side::pl,
                            "a",
                            QFile::encodeName(folder).toStdString(),
                            false,
                            false,
                            false};
    QVERIFY(quickOutput(search)); // the keys of the state they were made for are used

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
    QVERIFY(!quickOutput(search));
}

void TestQuickQuery::keysFromTheFilesAreTheLoadedDictionarys_data()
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

// The keys file made straight from the stamped files' UTF-8 lines (as the full tool makes a
// missing one) is, byte for byte, the one made of the loaded dictionary's texts.
void TestQuickQuery::keysFromTheFilesAreTheLoadedDictionarys()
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

void TestQuickQuery::verifiesAndStampsAsTheFullTool_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("verifies");
    QTest::newRow("generated") << u"unstamped generated"_s << true;
    // A byte order mark, CR LF breaks, no break after the last line.
    QTest::newRow("golden") << u"unstamped golden"_s << true;
    QTest::newRow("a checksum that does not match") << u"unstamped damaged"_s << false;
    QTest::newRow("text that is not UTF-8") << u"unstamped broken text"_s << false;
}

// Without a stamp a lookup verifies the folder itself, by the loader's rules: it answers and
// leaves the very stamp the full tool would have written; a folder the loader refuses is
// left to the full tool, unstamped.
void TestQuickQuery::verifiesAndStampsAsTheFullTool()
{
    QFETCH(QString, name);
    QFETCH(bool, verifies);
    const QString folder = m_tmp.filePath(name);
    const QString stamp = verificationStampPath(folder);
    QVERIFY(!QFile::exists(stamp));
    const QuickQuery lookup{QuickQuery::Command::lookup, Side::eo, "ka",
                            QFile::encodeName(folder).toStdString()};
    const std::optional<std::string> quick = quickOutput(lookup);
    const LoadResult loaded = loadDictionaryFiles(folder);
    QCOMPARE(loaded.ok(), verifies);
    QCOMPARE(quick.has_value(), verifies);
    QCOMPARE(QFile::exists(stamp), verifies);
    if (!verifies)
        return;
    const std::shared_ptr<const Dictionary> d = loaded.dictionary;
    const qsizetype row = lookupHeadwordRow(*d, Side::eo, u"ka");
    QCOMPARE(QString::fromStdString(*quick),
             QString::number(row) + u'\t' + entryText(*d, Side::eo, row) + u'\n');
    const QByteArray quickStamp = fixture::readFile(stamp);
    QVERIFY(QFile::remove(stamp));
    const Result<FolderIdentity> ids = folderIdentity(folder);
    LineStartIndexes indexes;
    const LoadResult again = loadDictionaryFiles(folder, &indexes);
    QVERIFY(ids.ok() && again.ok());
    QVERIFY(writeVerificationStamp(folder, *ids, *again.dictionary, indexes, systemFileOperations())
                .ok());
    QCOMPARE(fixture::readFile(stamp), quickStamp);
}

void TestQuickQuery::leavesUnsettledFoldersToTheFullTool_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("an update's leftover") << u"tmp_deo.txt"_s;
    QTest::newRow("a commit mark") << u"commit.mark"_s;
    QTest::newRow("a file changed just now") << u"change"_s;
    QTest::newRow("no stamp, files too fresh to stamp") << u"unstamped"_s;
    QTest::newRow("a torn stamp") << u"torn"_s;
}

// Whatever the full tool would settle, check or report first is left to it, and so is a
// folder without a matching stamp whose files are too fresh to be stamped.
void TestQuickQuery::leavesUnsettledFoldersToTheFullTool()
{
    QFETCH(QString, state);
    const QString folder =
        fixture::stampedCopy(m_generated, m_tmp.filePath(u"unsettled "_s + state));
    const QuickQuery lookup{QuickQuery::Command::lookup, Side::pl, "ka",
                            QFile::encodeName(folder).toStdString()};
    QVERIFY(quickOutput(lookup));
    const QString stamp = verificationStampPath(folder);
    if (state == u"change") {
        QThread::msleep(20);
        const QString deo = dataFilePath(folder, DataFile::EsperantoLines);
        fixture::writeFile(deo, fixture::readFile(deo));
    } else if (state == u"unstamped") {
        QVERIFY(QFile::remove(stamp));
    } else if (state == u"torn") {
        // The index as a crash may leave it: zeros from the header's end on.
        QByteArray bytes = fixture::readFile(stamp);
        const Result<VerificationStamp> whole = matchingVerificationStamp(folder);
        QVERIFY(whole.ok());
        std::fill(bytes.begin() + qsizetype(whole->matched.layout.headerSize), bytes.end(), '\0');
        fixture::writeFile(stamp, bytes);
    } else {
        fixture::writeFile(QDir(folder).filePath(state), "x");
    }
    QVERIFY(!quickOutput(lookup));
}

QTEST_GUILESS_MAIN(TestQuickQuery)
#include "tst_quickquery.moc"
