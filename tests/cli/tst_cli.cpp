/*
 * Runs the command line tool as a separate process and compares its exit code, standard output and
 * standard error with what each command should give. The setup step builds several dictionary
 * folders below one temporary folder, and the later tests read them, so tests that damage a
 * dictionary work on a copy or on a folder kept for that. Expected answers are either written out
 * in data tables or taken from another run of the tool, such as the full tool's answer or one-shot
 * runs set against a batch. A second group of tests damages, swaps or misfits the cached stamp and
 * keys files and checks that the answers stay right or the run fails with its cause. Exit code 0
 * stands for an answer, 1 for a failure or nothing found, and 2 for wrong usage.
 */
#include "clirunner.h"
#include "dictfixture.h"
#include "stampfixture.h"

#include "dict/loader.h"
#include "format/verificationstamp.h"
#include "query/cachefiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <unistd.h>

using namespace Qt::StringLiterals;

// Qt Test runs the private slots in the order they are declared, initTestCase first, and calls a
// slot ending in _data before the test of the same name to fill its rows. A test slot without its
// _data partner runs once.
class TestCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void verifyPrintsCountsAndChecksums();
    void verifyDefaultsToNvBelowWorkingDirectory();
    void verifyReportsFailure();
    void keys_data();
    void keys();
    void buildRejectsBadSourceAndWritesNothing();
    void buildRefusesWhatIsNoSource_data();
    void buildRefusesWhatIsNoSource();
    void generateIsRepeatable();
    void usageErrors_data();
    void usageErrors();
    void help();
    void lookupCommands_data();
    void lookupCommands();
    void syncWithoutCounterpart();
    void publishCopiesAVerifiedDictionary();
    void noticeTravelsWithTheData();
    void goldenDictionary_data();
    void goldenDictionary();
    void batchAnswersAsOneShotRuns_data();
    void batchAnswersAsOneShotRuns();
    void formsOfInBatchAnswersAsOneShotRuns();
    void endsThroughErrorsWithTheirCause_data();
    void endsThroughErrorsWithTheirCause();
    void oneShotQueriesAnswerAsTheFullPath_data();
    void oneShotQueriesAnswerAsTheFullPath();
    void staleStampDoesNotHideDamage();
    void damagedStampIsNotBelieved();
    void formsBatchThroughAStampThatDoesNotFit();
    void damagedKeysAreNotBelieved_data();
    void damagedKeysAreNotBelieved();
    void unreadableFolderSaysItCannotBeRead();
    void keysOfAnotherSideOrFolderAreNotBelieved_data();
    void keysOfAnotherSideOrFolderAreNotBelieved();
    void frontEndAloneAnswersTheReads();

private:
    // Everything the setup builds lies below this folder, which is removed with the object. It
    // also serves as working directory for tests that name folders relatively, such as "small" or
    // "empty".
    QTemporaryDir m_tmp;
    // A generated dictionary of 4000 entries from seed 3, large enough for batch and keys tests.
    // The folder "twin" is generated with the same arguments, so the two hold equal data under
    // different paths.
    QString m_generated;
    // Built from the same source as m_small but kept apart, because staleStampDoesNotHideDamage
    // overwrites one of its files and leaves it broken.
    QString m_damaged;
    // The bundled dictionary. Its folder must be called "nv", since
    // verifyDefaultsToNvBelowWorkingDirectory relies on the tool finding that name below the
    // working directory.
    QString m_nv;
    // Five entries a side with known row numbers. Many expected answers are written out from these
    // rows, so a change to the source text in initTestCase changes them too.
    QString m_small;
};

// Builds the folders once for the whole run. If a check fails here, Qt Test does not go on to the
// test functions, so none of them meets a half-built folder.
void TestCli::initTestCase()
{
    // The tool stamps only files left alone for a while (two seconds; this build's test
    // seam shortens it), so that the queries below also run through their stamps.
    qputenv("TREMVIK_TEST_STAMP_SETTLE_MS", "100");
    QVERIFY(m_tmp.isValid());
    m_nv = m_tmp.filePath(u"nv"_s);
    // The build must also be silent on standard output when it succeeds, which the check of
    // run.out below holds it to.
    const CliRun run = runCli({u"build"_s, QStringLiteral(TREMVIK_BUNDLED_SOURCE), u"--out"_s, m_nv,
                               u"--id"_s, u"Tremvik 3.0"_s});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(run.out.isEmpty());

    // A small dictionary whose rows are known: pl dom, klawisz, klucz, kot, żaba;
    // eo domo, kato, rano, ŝlosilo : klawisz, ŝlosilo : klucz.
    const QString source = m_tmp.filePath(u"small.tsv"_s);
    // The literal is broken after \xBC on purpose: a hex escape takes every hex digit that
    // follows, and the "aba" of żaba would be read as part of it. The "losilo" after \x9D needs no
    // break, because l is not a hex digit.
    fixture::writeFile(source, "dom\tdomo\tU\nkot\tkato\n\xC5\xBC"
                               "aba\trano\tzool.\n"
                               "klawisz\t\xC5\x9Dlosilo\nklucz\t\xC5\x9Dlosilo\n");
    m_small = m_tmp.filePath(u"small"_s);
    QCOMPARE(runCli({u"build"_s, source, u"--out"_s, m_small, u"--id"_s, u"small"_s}).exitCode, 0);
    // A source holding only a comment line has no entries, so the build needs --allow-empty. The
    // source file is used again without that option in buildRefusesWhatIsNoSource, where it must
    // be refused.
    const QString empty = m_tmp.filePath(u"empty.tsv"_s);
    fixture::writeFile(empty, "# nothing\n");
    QCOMPARE(runCli({u"build"_s, empty, u"--out"_s, m_tmp.filePath(u"empty"_s), u"--id"_s, u"e"_s,
                     u"--allow-empty"_s})
                 .exitCode,
             0);
    m_generated = m_tmp.filePath(u"generated"_s);
    QCOMPARE(runCli({u"generate"_s, u"--entries"_s, u"4000"_s, u"--seed"_s, u"3"_s, u"--out"_s,
                     m_generated})
                 .exitCode,
             0);
    // The same files in another place.
    QCOMPARE(runCli({u"generate"_s, u"--entries"_s, u"4000"_s, u"--seed"_s, u"3"_s, u"--out"_s,
                     m_tmp.filePath(u"twin"_s)})
                 .exitCode,
             0);
    // The same source and id as m_small, in a folder of its own that may be spoilt.
    m_damaged = m_tmp.filePath(u"damaged"_s);
    QCOMPARE(runCli({u"build"_s, source, u"--out"_s, m_damaged, u"--id"_s, u"small"_s}).exitCode,
             0);
    // 150 ms is longer than the 100 ms set at the top, so the files count as left alone by the
    // time the first test runs.
    QThread::msleep(150); // the folders settle
}

void TestCli::verifyPrintsCountsAndChecksums()
{
    // Checks the form of the report rather than fixed numbers, because the bundled data may grow.
    // Exact counts and checksums are checked against the golden dictionary instead.
    const CliRun run = runCli({u"verify"_s, u"--data"_s, m_nv});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.size(), 7); // six lines, each ended by a line feed
    QVERIFY(lines[6].isEmpty());
    // The number must start with 1 to 9, so a count of zero fails here as well as a malformed
    // line.
    static const QRegularExpression count(
        u"^(pl entries|eo entries|pl lines|eo lines|comment lines): [1-9][0-9]*$"_s);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(count.match(lines[i]).hasMatch(), qPrintable(lines[i]));
    // The loop accepts any of the five labels on any line; these two checks pin the first and the
    // last of them to their places.
    QVERIFY(lines[0].startsWith(u"pl entries: "_s));
    QVERIFY(lines[4].startsWith(u"comment lines: "_s));
    // Six words of exactly eight upper case hex digits, each after one space, so leading zeros
    // must be printed.
    static const QRegularExpression sums(u"^checksums:( [0-9A-F]{8}){6}$"_s);
    QVERIFY2(sums.match(lines[5]).hasMatch(), qPrintable(lines[5]));

    // The stored words are those of tcrc.bin, in file order.
    QFile crc(m_nv + u"/tcrc.bin"_s);
    QVERIFY(crc.open(QIODevice::ReadOnly));
    const QByteArray bytes = crc.readAll();
    // Puts the word together from its bytes, lowest first, so the result does not depend on the
    // machine's byte order. Going through quint8 matters where char is signed: the byte A6 would
    // otherwise widen to FFFFFFA6 and spoil the higher bytes.
    const quint32 first = quint32(quint8(bytes[0])) | quint32(quint8(bytes[1])) << 8 |
                          quint32(quint8(bytes[2])) << 16 | quint32(quint8(bytes[3])) << 24;
    // "checksums: " is 11 characters long, so the first word fills positions 11 to 18. The
    // expected text is padded with zeros to eight digits before it is put in upper case.
    QCOMPARE(lines[5].mid(11, 8), u"%1"_s.arg(first, 8, 16, QLatin1Char('0')).toUpper());
}

void TestCli::verifyDefaultsToNvBelowWorkingDirectory()
{
    // m_tmp is the parent of m_nv, so the run without --data has to find the same dictionary as
    // the run that names it.
    const CliRun inside = runCli({u"verify"_s}, m_tmp.path());
    QCOMPARE(inside.exitCode, 0);
    QCOMPARE(inside.out, runCli({u"verify"_s, u"--data"_s, m_nv}).out);
}

void TestCli::verifyReportsFailure()
{
    QTemporaryDir broken;
    // An empty working directory, so the default folder is missing. The path in the message stays
    // relative, just as the default is.
    const CliRun none = runCli({u"verify"_s}, broken.path());
    QCOMPARE(none.exitCode, 1);
    QVERIFY(none.out.isEmpty());
    QCOMPARE(none.err, u"tremvik-cli: cannot load dictionaries: nv/dpl.txt: no such file\n"_s);
    // The cause must fit on one line, with no second message after it.
    QCOMPARE(none.err.count(u'\n'), 1);

    // Copies the whole good dictionary first, so that the shortened checksum file is the only
    // thing wrong with it.
    QVERIFY(QDir().mkpath(broken.filePath(u"nv"_s)));
    for (const QString &name : QDir(m_nv).entryList(QDir::Files))
        QVERIFY(QFile::copy(m_nv + u'/' + name, broken.filePath(u"nv/"_s + name)));
    QFile crc(broken.filePath(u"nv/tcrc.bin"_s));
    QVERIFY(crc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 20 bytes hold five of the six 4-byte words; the full file needs 24. The length has to be
    // reported before any checksum is compared.
    crc.write(QByteArray(20, '\0'));
    // Closing writes out the buffered bytes; the tool, being another process, could otherwise
    // still see an empty file.
    crc.close();
    const CliRun shortCrc = runCli({u"verify"_s, u"--data"_s, broken.filePath(u"nv"_s)});
    QCOMPARE(shortCrc.exitCode, 1);
    QCOMPARE(shortCrc.err, u"tremvik-cli: cannot load dictionaries: "_s +
                               broken.filePath(u"nv/tcrc.bin"_s) + u": shorter than 24 bytes\n"_s);
}

void TestCli::keys_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    // "A" and "a" give the same key, 1000, so the keys ignore case, while ż has a key of its own,
    // 1102.
    QTest::newRow("letters") << QStringList{u"keys"_s, u"Aaż"_s} << u"1000 1000 1102\n"_s;
    // Characters that are not letters keep their character codes: a space is 32 and the digit 1 is
    // 49.
    QTest::newRow("space and digit") << QStringList{u"keys"_s, u"ĉ 1"_s} << u"1009 32 49\n"_s;
    // An empty text is allowed once it is given explicitly. It has no keys, so only the line feed
    // is printed.
    QTest::newRow("empty after --") << QStringList{u"keys"_s, u"--"_s, u""_s} << u"\n"_s;
    // After "--" the dash is plain text with its code 45. Without "--" a text of this kind is a
    // usage error, as a row of usageErrors shows.
    QTest::newRow("dash text after --")
        << QStringList{u"keys"_s, u"--"_s, u"-a"_s} << u"45 1000\n"_s;
}

void TestCli::keys()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, out);
}

void TestCli::buildRejectsBadSourceAndWritesNothing()
{
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"bad.tsv"_s);
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("dom\tdomo\nkot\tka\x01to\n");
    file.close();

    // A fresh target is not created; an existing dictionary stays as it was.
    const QString fresh = tmp.filePath(u"fresh"_s);
    CliRun run = runCli({u"build"_s, source, u"--out"_s, fresh, u"--id"_s, u"x"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(u"bad.tsv:2:"_s), qPrintable(run.err));
    // Not even an empty target folder may remain after a refused source.
    QVERIFY(!QFileInfo::exists(fresh));

    // The verify report holds the counts and the stored checksums, so an equal report before and
    // after shows that the failed build did not replace the dictionary.
    const QString before = runCli({u"verify"_s, u"--data"_s, m_nv}).out;
    run = runCli({u"build"_s, source, u"--out"_s, m_nv, u"--id"_s, u"x"_s});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(runCli({u"verify"_s, u"--data"_s, m_nv}).out, before);
}

void TestCli::buildRefusesWhatIsNoSource_data()
{
    QTest::addColumn<QString>("source"); // a name in the test's folder, or an absolute path
    QTest::addColumn<QString>("error");
    // The file comes from initTestCase, where it was built with --allow-empty; here the option is
    // left out.
    QTest::newRow("no entries") << u"empty.tsv"_s << u"holds no entries; give --allow-empty"_s;
    QTest::newRow("a folder") << u"small"_s << u"not a regular file"_s;
#if !defined(Q_OS_WIN)
    // Endless: read whole, it would fill the memory.
    QTest::newRow("a device") << u"/dev/zero"_s << u"not a regular file"_s;
    // The error must name the kind of file. Read as a source, the device would look empty and give
    // the "holds no entries" message instead.
    QTest::newRow("empty device") << u"/dev/null"_s << u"not a regular file"_s;
    // Opening a pipe nobody writes to would wait forever.
    QTest::newRow("a pipe without a writer") << u"fifo"_s << u"not a regular file"_s;
    // Invalid at once: the rest, a line without end, is never gathered.
    QTest::newRow("invalid first line") << u"bad-then-long.tsv"_s << u":1: missing column"_s;
    QTest::newRow("endless line") << u"long.tsv"_s << u":2: line longer than"_s;
#endif
}

void TestCli::buildRefusesWhatIsNoSource()
{
    QFETCH(QString, source);
    QFETCH(QString, error);
    // Device paths are used as they stand; other names are looked up in the shared temporary
    // folder.
    const QString path = QDir::isAbsolutePath(source) ? source : m_tmp.filePath(source);
    // mkfifo fails on a path that exists, so the pipe is made only when it is missing. execute
    // waits for the program and returns its exit code.
    if (source == u"fifo"_s && !QFileInfo::exists(path))
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {path}), 0);
    // 3 << 20 is 3145728 bytes, all in one piece without a line feed.
    const QByteArray longLine(3 << 20, 'a');
    if (source == u"bad-then-long.tsv"_s)
        fixture::writeFile(path, "dom\n" + longLine);
    if (source == u"long.tsv"_s)
        fixture::writeFile(path, "dom\tdomo\n" + longLine + "\tx\n");

    // The existing dictionary stays as it was.
    const QString before = runCli({u"verify"_s, u"--data"_s, m_small}).out;
    // The target is the shared small dictionary, which later tests still need; a build that wrote
    // before checking its source would spoil it for them.
    const CliRun run = runCli({u"build"_s, path, u"--out"_s, m_small, u"--id"_s, u"small"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    QCOMPARE(runCli({u"verify"_s, u"--data"_s, m_small}).out, before);
}

void TestCli::generateIsRepeatable()
{
    QTemporaryDir tmp;
    const QStringList common{u"generate"_s, u"--entries"_s, u"1500"_s,
                             u"--seed"_s,   u"9"_s,         u"--out"_s};
    // common ends with "--out", so the folder added here becomes the value of that option.
    QCOMPARE(runCli(common + QStringList{tmp.filePath(u"a"_s)}).exitCode, 0);
    QCOMPARE(runCli(common + QStringList{tmp.filePath(u"b"_s)}).exitCode, 0);
    const CliRun a = runCli({u"verify"_s, u"--data"_s, tmp.filePath(u"a"_s)});
    QVERIFY(a.out.startsWith(u"pl entries: 1500\neo entries: 1500\n"_s));
    // verify prints the checksums as well as the counts, so equal reports mean that both runs
    // stored the same checksums, not just as many entries.
    QCOMPARE(runCli({u"verify"_s, u"--data"_s, tmp.filePath(u"b"_s)}).out, a.out);
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    // An empty argument list: the tool is started with no command at all.
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{u"frobnicate"_s};
    QTest::newRow("unknown option") << QStringList{u"verify"_s, u"--fast"_s};
    QTest::newRow("option without value") << QStringList{u"verify"_s, u"--data"_s};
    QTest::newRow("extra argument") << QStringList{u"verify"_s, u"nv"_s};
    QTest::newRow("keys without text") << QStringList{u"keys"_s};
    // The counterpart of the "dash text after --" row of keys: without "--" before it, a text
    // starting with a dash is taken as an option and refused.
    QTest::newRow("text looks like an option") << QStringList{u"keys"_s, u"-x"_s};
    QTest::newRow("build without --out") << QStringList{u"build"_s, u"x.tsv"_s, u"--id"_s, u"x"_s};
    QTest::newRow("generate bad count")
        << QStringList{u"generate"_s, u"--entries"_s, u"many"_s, u"--out"_s, u"x"_s};
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // Either form of message is accepted, an error under the tool's name or a usage line, but it
    // has to go to standard error and leave standard output empty.
    QVERIFY(run.err.startsWith(u"tremvik-cli: "_s) || run.err.startsWith(u"usage: "_s));
}

void TestCli::help()
{
    // Help that was asked for is an answer: it goes to standard output with exit code 0, unlike
    // the usage shown for a mistake.
    const CliRun tool = runCli({u"--help"_s});
    QCOMPARE(tool.exitCode, 0);
    QVERIFY(tool.out.contains(u"verify [--data DIR]"_s));
    const CliRun command = runCli({u"build"_s, u"--help"_s});
    QCOMPARE(command.exitCode, 0);
    QVERIFY(command.out.startsWith(
        u"usage: tremvik-cli build SOURCE --out DIR --id TEXT [--notice-file FILE] "
        u"[--allow-empty]\n"_s));
}

// Expected rows follow the sorted tables of the small dictionary, counted from 0. Polish: dom 0,
// klawisz 1, klucz 2, kot 3, żaba 4. Esperanto: domo 0, kato 1, rano 2, ŝlosilo (klawisz) 3,
// ŝlosilo (klucz) 4. Folders are relative, because lookupCommands starts the tool in the temporary
// folder.
void TestCli::lookupCommands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    const QString data = u"--data"_s;
    QTest::newRow("lookup, case blind")
        << QStringList{u"lookup"_s, u"pl"_s, u"KO"_s, data, u"small"_s} << 0
        << u"3\tkot : kato\n"_s;
    // Two rows start with ŝ, 3 and 4, and the first of them is given. The option stands before the
    // side here, so the order of options and arguments is free.
    QTest::newRow("lookup eo") << QStringList{u"lookup"_s, data, u"small"_s, u"eo"_s, u"ŝ"_s} << 0
                               << u"3\tŝlosilo : klawisz\n"_s;
    // An empty text leads to row 0, the top of the table; "--" keeps the empty argument in its
    // place as text.
    QTest::newRow("lookup empty text")
        << QStringList{u"lookup"_s, u"pl"_s, data, u"small"_s, u"--"_s, u""_s} << 0
        << u"0\tdom : domo (U)\n"_s;
    // With no rows there is nothing to print, yet the lookup still counts as done and ends with 0.
    QTest::newRow("lookup empty table")
        << QStringList{u"lookup"_s, u"pl"_s, u"x"_s, data, u"empty"_s} << 0 << QString();
    QTest::newRow("lookup bad side")
        << QStringList{u"lookup"_s, u"de"_s, u"x"_s, data, u"small"_s} << 2 << QString();
    // "sx" is read as ŝ, so "sxl" finds the same row as "ŝl" would.
    QTest::newRow("lookup eo converts the x-system")
        << QStringList{u"lookup"_s, u"eo"_s, u"sxl"_s, data, u"small"_s} << 0
        << u"3\tŝlosilo : klawisz\n"_s;
    QTest::newRow("forms, an inflection")
        << QStringList{u"forms"_s, u"eo"_s, u"katojn"_s, data, u"small"_s} << 0 << u"1\tkato\n"_s;
    // How the word was taken apart follows as a third field.
    QTest::newRow("forms, a derived word")
        << QStringList{u"forms"_s, u"eo"_s, u"katidoj"_s, data, u"small"_s} << 0
        << u"1\tkato\t-id-\n"_s;
    // The text without diacritics is matched to żabę, an inflected form of żaba in row 4; the form
    // that matched follows as the third field.
    QTest::newRow("forms, without diacritics")
        << QStringList{u"forms"_s, u"pl"_s, u"zabe"_s, data, u"small"_s} << 0
        << u"4\tżaba\tżabę\n"_s;
    // Unlike lookup, which goes to the nearest place in the table, forms can find nothing; it then
    // prints nothing and ends with 1.
    QTest::newRow("forms, none") << QStringList{u"forms"_s, u"eo"_s, u"xyz"_s, data, u"small"_s}
                                 << 1 << QString();
    // No --data is given: forms-of works from the word alone, so a word missing from the small
    // dictionary gets its table too.
    QTest::newRow("forms-of eo, a noun")
        << QStringList{u"forms-of"_s, u"eo"_s, u"hundo"_s} << 0
        << u"noun:sg:nom\thundo\nnoun:pl:nom\thundoj\nnoun:sg:acc\thundon\nnoun:pl:acc\thundojn\n"_s;
    QTest::newRow("forms-of eo, labelled")
        << QStringList{u"forms-of"_s, u"--labels"_s, u"eo"_s, u"bela"_s} << 0
        << u"adjektivo: nominativo ununombro\tbela\nadjektivo: nominativo multenombro\tbelaj\n"
           u"adjektivo: akuzativo ununombro\tbelan\nadjektivo: akuzativo multenombro\tbelajn\n"_s;
    QTest::newRow("forms-of pl, plural only")
        << QStringList{u"forms-of"_s, u"pl"_s, u"drzwi"_s} << 0
        << u"subst:pl:nom:p2\tdrzwi\nsubst:pl:gen:p2\tdrzwi\nsubst:pl:dat:p2\tdrzwiom\n"
           u"subst:pl:acc:p2\tdrzwi\nsubst:pl:inst:p2\tdrzwiami\nsubst:pl:loc:p2\tdrzwiach\n"
           u"subst:pl:voc:p2\tdrzwi\n"_s;
    QTest::newRow("forms-of pl, a phrase")
        << QStringList{u"forms-of"_s, u"pl"_s, u"w ogóle"_s} << 1 << QString();
    QTest::newRow("forms-of bad side")
        << QStringList{u"forms-of"_s, u"de"_s, u"x"_s} << 2 << QString();
    // "cx" becomes ĉ, and in "uxx" only the first x is used up, leaving ŭx. "cX" stays as it is,
    // since an upper case X after a lower case letter is not converted.
    QTest::newRow("xsystem") << QStringList{u"xsystem"_s, u"--"_s, u"-cxu uxx cX"_s} << 0
                             << u"-ĉu ŭx cX\n"_s;
    // Polish row 2 is klucz, whose translation ŝlosilo stands in Esperanto rows 3 and 4. The first
    // of the equal headwords is taken, so the answer shows klawisz, not klucz.
    QTest::newRow("sync to the first counterpart")
        << QStringList{u"sync"_s, u"pl"_s, u"2"_s, data, u"small"_s} << 0
        << u"3\tŝlosilo : klawisz\n"_s;
    // The other way there is only one klucz, so Esperanto row 4 leads to Polish row 2. Going there
    // and back therefore need not end in the starting row.
    QTest::newRow("sync back") << QStringList{u"sync"_s, u"eo"_s, u"4"_s, data, u"small"_s} << 0
                               << u"2\tklucz : ŝlosilo\n"_s;
    QTest::newRow("show with comment")
        << QStringList{u"show"_s, u"pl"_s, u"0"_s, data, u"small"_s} << 0 << u"dom : domo\n(U)\n"_s;
    QTest::newRow("show without comment")
        << QStringList{u"show"_s, u"eo"_s, u"1"_s, data, u"small"_s} << 0 << u"kato : kot\n"_s;
    // Five entries have rows 0 to 4, so 5 is the first number outside. This counts as wrong usage,
    // exit code 2, not as a search without result.
    QTest::newRow("show row outside")
        << QStringList{u"show"_s, u"pl"_s, u"5"_s, data, u"small"_s} << 2 << QString();
    // "--" lets -1 through as an argument, so the test reaches the range check instead of the
    // check for unknown options.
    QTest::newRow("show negative row")
        << QStringList{u"show"_s, u"pl"_s, data, u"small"_s, u"--"_s, u"-1"_s} << 2 << QString();
    // The phrase occurs only in the translation, so the search covers the whole line and not just
    // the headword. Rows 1 and 2 both hold it, and the first wins.
    QTest::newRow("search first") << QStringList{u"search"_s, u"pl"_s, u"first"_s,
                                                 u"ŝlos"_s,   data,    u"small"_s}
                                  << 0 << u"1\tklawisz : ŝlosilo\n"_s;
    // The search begins after the given row: from row 1, which matches too, it goes on to row 2.
    // The phrase in upper case shows that case is ignored.
    QTest::newRow("search next") << QStringList{u"search"_s, u"pl"_s,   u"next"_s, u"--row"_s,
                                                u"1"_s,      u"ŜLOS"_s, data,      u"small"_s}
                                 << 0 << u"2\tklucz : ŝlosilo\n"_s;
    // Row 2 holds the last match, so nothing follows it. The message goes to standard output with
    // exit code 1, in the language of the searched side.
    QTest::newRow("search next, none") << QStringList{u"search"_s, u"pl"_s,   u"next"_s, u"--row"_s,
                                                      u"2"_s,      u"ŝlos"_s, data,      u"small"_s}
                                       << 1 << u"Fraza nie występuje w następnych hasłach\n"_s;
    // With --shift a row must hold both phrases. Going back from row 4, row 2 is the first to do
    // so, with "zool" found in its comment.
    QTest::newRow("search previous, all phrases")
        << QStringList{u"search"_s, u"eo"_s,        u"previous"_s, u"--shift"_s, u"--row"_s,
                       u"4"_s,      u"zool rano"_s, data,          u"small"_s}
        << 0 << u"2\trano : żaba (zool.)\n"_s;
    // With --ctrl one phrase is enough, so dom in row 0 and kot in row 3 both qualify.
    QTest::newRow("search all, any phrase")
        << QStringList{u"search"_s, u"pl"_s, u"all"_s, u"--ctrl"_s, u"kot dom"_s, data, u"small"_s}
        << 0 << u"0\tdom : domo (U)\n3\tkot : kato\n"_s;
    // With --alt a row qualifies only without the phrase, and each of the five lines holds an o.
    // An empty list is a valid answer of "all": exit code 0 and no message.
    QTest::newRow("search all, none qualifies")
        << QStringList{u"search"_s, u"pl"_s, u"all"_s, u"--alt"_s, u"o"_s, data, u"small"_s} << 0
        << QString();
    // The same condition as above, but "first" needs one row to show, so finding none gives the
    // message and exit code 1.
    QTest::newRow("search first, no phrase: message")
        << QStringList{u"search"_s, u"eo"_s, u"first"_s, u"--alt"_s, u"o"_s, data, u"small"_s} << 1
        << u"Ekzistas neniu termino sen ĉiuj donitaj frazoj\n"_s;
    // Without --row the search starts at row 0, which has no rows before it. Nothing is searched,
    // so neither a message nor a failure is reported.
    QTest::newRow("search previous at row 0: quiet")
        << QStringList{u"search"_s, u"pl"_s, u"previous"_s, u"zzz"_s, data, u"small"_s} << 0
        << QString();
    QTest::newRow("search next at the last row: quiet")
        << QStringList{u"search"_s, u"pl"_s,  u"next"_s, u"--row"_s,
                       u"4"_s,      u"zzz"_s, data,      u"small"_s}
        << 0 << QString();
    // A phrase of nothing but spaces leaves no phrase to look for; it is not treated as a failed
    // search.
    QTest::newRow("search blank phrase: quiet")
        << QStringList{u"search"_s, u"pl"_s, u"first"_s, u"   "_s, data, u"small"_s} << 0
        << QString();
    QTest::newRow("search bad command")
        << QStringList{u"search"_s, u"pl"_s, u"sideways"_s, u"x"_s, data, u"small"_s} << 2
        << QString();
    QTest::newRow("search row outside") << QStringList{u"search"_s, u"pl"_s, u"next"_s, u"--row"_s,
                                                       u"9"_s,      u"x"_s,  data,      u"small"_s}
                                        << 2 << QString();
    QTest::newRow("sync row not a number")
        << QStringList{u"sync"_s, u"pl"_s, u"two"_s, data, u"small"_s} << 2 << QString();
}

void TestCli::lookupCommands()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    // The working directory matters here: the rows give folders such as "small" relative to it.
    const CliRun run = runCli(args, m_tmp.path());
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
}

void TestCli::syncWithoutCounterpart()
{
    // Makes a dictionary that passes its checks but has a dead end: Polish entry 0 points to an
    // Esperanto line to which no Esperanto entry belongs.
    Dictionary dict = fixture::sampleDictionary();
    dict.eoLines.append(u"orphan");
    // count() - 1 is the index of the line just appended.
    dict.plEntries[0].trans = qint32(dict.eoLines.count() - 1);
    // The checksums of the changed parts are made anew, or loading would fail before the missing
    // counterpart is met. Word 5 must come last, because it is worked out from the stored words.
    dict.storedChecksums[1] = textChecksum(dict.eoLines);
    dict.storedChecksums[3] = tableChecksum(dict.plEntries);
    dict.storedChecksums[5] = combinedChecksum(dict.storedChecksums.data());
    QTemporaryDir dir;
    fixture::writeDictionary(dir.path(), dict);
    const CliRun run = runCli({u"sync"_s, u"pl"_s, u"0"_s, u"--data"_s, dir.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err, u"tremvik-cli: no counterpart\n"_s);
}

void TestCli::publishCopiesAVerifiedDictionary()
{
    QTemporaryDir web;
    const CliRun run = runCli({u"publish"_s, u"--data"_s, m_small, u"--out"_s, web.path()});
    QCOMPARE(run.exitCode, 0);
    // The published copy lies in a fixed path below the output folder, not in that folder itself.
    const QString nv = web.filePath(u"esp/util/tremvik/nv"_s);
    QCOMPARE(runCli({u"verify"_s, u"--data"_s, nv}).out,
             runCli({u"verify"_s, u"--data"_s, m_small}).out);

    // The refusal must come before the output folder is made, which is why the target is a name
    // that does not exist yet.
    QTemporaryDir broken; // nothing to publish: refused, nothing written
    const CliRun refused =
        runCli({u"publish"_s, u"--data"_s, broken.path(), u"--out"_s, web.filePath(u"other"_s)});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(!QFileInfo::exists(web.filePath(u"other"_s)));
}

// The licence and attribution of the data go into the lines after the caption, and verify
// shows them; a notice that cannot be read stops the build before anything is written.
void TestCli::noticeTravelsWithTheData()
{
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"s.tsv"_s);
    fixture::writeFile(source, "dom\tdomo\n");
    const QString notice = tmp.filePath(u"notice.txt"_s);
    // The first line ends with a carriage return and line feed, the second with a line feed alone.
    // The stored file below has plain line feeds, so the line ends are made uniform on the way.
    fixture::writeFile(notice, "Licencja: CC BY-SA 3.0\r\nAŭtoroj: X\n");
    const QString out = tmp.filePath(u"nv"_s);
    const CliRun built = runCli(
        {u"build"_s, source, u"--out"_s, out, u"--id"_s, u"Tremvik"_s, u"--notice-file"_s, notice});
    QCOMPARE(built.exitCode, 0);
    QCOMPARE(fixture::readFile(out + u"/program_id.txt"_s),
             QByteArray("Tremvik\nLicencja: CC BY-SA 3.0\nAŭtoroj: X\n"));
    const CliRun verified = runCli({u"verify"_s, u"--data"_s, out});
    QVERIFY(verified.out.endsWith(u"notice: Licencja: CC BY-SA 3.0\nnotice: Aŭtoroj: X\n"_s));

    // The source is valid, so only the missing notice can stop this build.
    const CliRun missing =
        runCli({u"build"_s, source, u"--out"_s, tmp.filePath(u"nv2"_s), u"--id"_s, u"Tremvik"_s,
                u"--notice-file"_s, tmp.filePath(u"none.txt"_s)});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.contains(u"none.txt: no such file"_s), qPrintable(missing.err));
    QVERIFY(!QFileInfo::exists(tmp.filePath(u"nv2"_s)));
}

void TestCli::goldenDictionary_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    // The numbers are fixed: a change in how text or tables are summed shows up here even if the
    // tool's own writing and reading still agree with each other.
    QTest::newRow("verify") << QStringList{u"verify"_s}
                            << u"pl entries: 4\neo entries: 4\npl lines: 4\neo lines: 4\n"
                               "comment lines: 1\nchecksums: 000509A6 001C6266 00000098 "
                               "FFFFE675 FFFFE675 00B3A1AE\n"_s;
    QTest::newRow("lookup") << QStringList{u"lookup"_s, u"pl"_s, u"ż"_s}
                            << u"3\tżaba : rano (zool.)\n"_s;
    QTest::newRow("show") << QStringList{u"show"_s, u"eo"_s, u"0"_s} << u"ĉu : czy\n"_s;
    QTest::newRow("sync") << QStringList{u"sync"_s, u"eo"_s, u"0"_s} << u"0\tczy : ĉu\n"_s;
}

// A dictionary written from the format by another program, with its expected answers.
void TestCli::goldenDictionary()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const CliRun run =
        runCli(args + QStringList{u"--data"_s, QStringLiteral(TREMVIK_TEST_DATA_DIR "/golden")});
    // Standard error is compared first, so that a failing run shows the tool's message in the
    // report rather than only a wrong exit code.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, out);
}

// forms-of reads no dictionary folder; its batch answers as its runs, a headword without a
// table among them.
void TestCli::formsOfInBatchAnswersAsOneShotRuns()
{
    // The middle query is a phrase, which has no table of forms, so its own run fails; the one
    // after it shows that the batch goes on.
    const QStringList queries{u"pies"_s, u"w ogóle"_s, u"iść"_s};
    QString out, err;
    for (const QString &query : queries) {
        const CliRun one = runCli({u"forms-of"_s, u"pl"_s, query});
        out += one.out + u'\n';
        err += one.err;
    }
    // The single "-" in place of the word makes the tool read its queries from standard input, one
    // a line.
    const CliRun batch =
        runCli({u"forms-of"_s, u"pl"_s, u"-"_s}, {}, (queries.join(u'\n') + u'\n').toUtf8());
    // These checks keep the comparison from passing on nothing: if both ways gave empty answers,
    // they would still be equal.
    QVERIFY(out.contains(u"subst:sg:inst:m2\tpsem\n"_s));
    QVERIFY(out.contains(u"verb:praet:sg:m1.m2.m3:pri\tszedłem\n"_s));
    QCOMPARE(batch.out, out);
    QCOMPARE(batch.err, err);
    QVERIFY(err.contains(u"„w ogóle”"_s));
    QCOMPARE(batch.exitCode, 1);
}

void TestCli::batchAnswersAsOneShotRuns_data()
{
    QTest::addColumn<QStringList>("command"); // the arguments before the query
    QTest::addColumn<QStringList>("queries");
    QTest::newRow("lookup") << QStringList{u"lookup"_s, u"pl"_s}
                            << QStringList{u"dom"_s, u"żab"_s, u"zzz"_s, u"k"_s};
    QTest::newRow("show") << QStringList{u"show"_s, u"eo"_s} << QStringList{u"0"_s, u"3"_s};
    // Row 99 lies outside the five rows, so it fails in the middle while the rows before and after
    // it are still answered.
    QTest::newRow("sync, one row outside")
        << QStringList{u"sync"_s, u"pl"_s} << QStringList{u"1"_s, u"99"_s, u"4"_s};
    QTest::newRow("search first, one not found") << QStringList{u"search"_s, u"pl"_s, u"first"_s}
                                                 << QStringList{u"zool"_s, u"qqq"_s, u"ka"_s};
    QTest::newRow("search all") << QStringList{u"search"_s, u"eo"_s, u"all"_s}
                                << QStringList{u"o"_s, u"ĉ"_s};
}

// One load, then each line of the standard input answered exactly as its own run would,
// each answer ended by an empty line.
void TestCli::batchAnswersAsOneShotRuns()
{
    QFETCH(QStringList, command);
    QFETCH(QStringList, queries);
    const QStringList data{u"--data"_s, m_small};
    QString out, err;
    int worst = 0;
    for (const QString &query : queries) {
        // "--" keeps a query from being taken as an option. The line feed added after each answer
        // is the empty line that ends an answer in a batch.
        const CliRun one = runCli(command + data + QStringList{u"--"_s, query});
        out += one.out + u'\n';
        err += one.err;
        // A batch ends with the highest exit code of its queries: for the codes 0, 2 and 0 of the
        // sync row it ends with 2.
        worst = std::max(worst, one.exitCode);
    }
    // The queries are separated by carriage return and line feed, and the last one ends with a
    // line feed alone. A tool that kept the carriage return would search for "dom\r" and answer
    // differently.
    const CliRun batch =
        runCli(command + QStringList{u"-"_s} + data, {}, (queries.join(u"\r\n") + u'\n').toUtf8());
    QCOMPARE(batch.out, out);
    QCOMPARE(batch.err, err);
    QCOMPARE(batch.exitCode, worst);
}

void TestCli::endsThroughErrorsWithTheirCause_data()
{
    QTest::addColumn<QString>("command"); // a shell command; $CLI is the tool
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // the start of what it prints on stderr
    // Writing to /dev/full always fails for lack of space, so this shows that a failed write is
    // noticed and does not end with 0.
    QTest::newRow("output to a full device")
        << u"\"$CLI\" verify --data \"$NV\" > /dev/full"_s << 1
        << u"tremvik-cli: cannot write the output: No space left on device"_s;
    // printf turns \377 into the byte FF, which cannot occur in UTF-8. The folder is argument 5,
    // counted after the tool's name: generate, --entries, 3, --out, path.
    QTest::newRow("a path that is not UTF-8")
        << u"\"$CLI\" generate --entries 3 --out \"$TMP/$(printf 'nv\\377')\""_s << 2
        << u"tremvik-cli: argument 5 is not valid in the system's encoding: /"_s;
    QTest::newRow("a negative row")
        << u"\"$CLI\" sync pl -1 --data \"$NV\""_s << 2 << u"tremvik-cli: ROW -1 is outside"_s;
    QTest::newRow("an option given twice")
        << u"\"$CLI\" lookup pl dom --data \"$NV\" --data \"$NV\""_s << 2
        << u"tremvik-cli: option --data given twice"_s;
    QTest::newRow("a folder as the standard input")
        << u"\"$CLI\" lookup pl - --data \"$NV\" < /"_s << 2
        << u"tremvik-cli: the standard input is a folder"_s;
    // ulimit -v counts in units of 1024 bytes, so 400000 leaves about 410 MB, some 20 bytes for
    // each of the 20 million entries. The limit holds only for this shell and the tool it starts.
    QTest::newRow("out of memory") << u"ulimit -v 400000; \"$CLI\" generate --entries 20000000 "
                                      "--out \"$TMP/huge\""_s
                                   << 1 << u"tremvik-cli: out of memory\n"_s;
}

void TestCli::endsThroughErrorsWithTheirCause()
{
    QFETCH(QString, command);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
#ifdef TREMVIK_SANITIZED
    if (command.startsWith(u"ulimit -v"))
        QSKIP("the address sanitizer reserves far more address space than a memory limit allows");
#endif
    // A fresh folder for each row, so that the last check can require it to be empty.
    QTemporaryDir tmp;
    QProcess shell;
    // The shell commands refer to the tool and folders through these variables, within double
    // quotes, so paths with spaces still work.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"CLI"_s, QStringLiteral(TREMVIK_CLI_PATH));
    env.insert(u"NV"_s, m_nv);
    env.insert(u"TMP"_s, tmp.path());
    env.insert(u"XDG_CACHE_HOME"_s, cliCacheFolder());
    shell.setProcessEnvironment(env);
    shell.start(u"/bin/sh"_s, {u"-c"_s, command});
    QVERIFY(shell.waitForFinished(120000));
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    QCOMPARE(shell.exitCode(), exitCode);
    QVERIFY2(err.startsWith(error), qPrintable(err));
    // Nothing was written under another name.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestCli::oneShotQueriesAnswerAsTheFullPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("command");
    const QList<std::pair<const char *, QString>> folders = {{"bundled", m_nv},
                                                             {"generated", m_generated}};
    // Each command is tried on both folders, with the folder's name put in front to keep the row
    // names distinct. Queries that fail or find nothing are included, since their messages and
    // exit codes must agree too.
    for (const auto &[name, folder] : folders) {
        // Captures name and folder by reference, which holds because it is called only within the
        // same turn of the loop.
        const auto row = [&](const char *what, const QStringList &command) {
            QTest::addRow("%s: %s", name, what) << folder << command;
        };
        row("lookup", {u"lookup"_s, u"pl"_s, u"ko"_s});
        row("lookup past the end", {u"lookup"_s, u"eo"_s, u"żżż"_s});
        row("lookup of nothing", {u"lookup"_s, u"pl"_s, u""_s});
        row("lookup with diacritics", {u"lookup"_s, u"eo"_s, u"ŝlo"_s});
        row("show", {u"show"_s, u"pl"_s, u"7"_s});
        row("show outside", {u"show"_s, u"eo"_s, u"100000"_s});
        row("sync", {u"sync"_s, u"eo"_s, u"12"_s});
        row("search all", {u"search"_s, u"pl"_s, u"all"_s, u"a"_s});
        row("search all, none", {u"search"_s, u"eo"_s, u"all"_s, u"qqqq"_s});
        row("search all of two", {u"search"_s, u"pl"_s, u"all"_s, u"--ctrl"_s, u"a e"_s});
        row("search none of", {u"search"_s, u"eo"_s, u"all"_s, u"--alt"_s, u"o"_s});
        row("search next", {u"search"_s, u"pl"_s, u"next"_s, u"--row"_s, u"5"_s, u"ka"_s});
        row("search previous",
            {u"search"_s, u"eo"_s, u"previous"_s, u"--row"_s, u"300"_s, u"--shift"_s, u"o a"_s});
        row("search, row outside", {u"search"_s, u"pl"_s, u"first"_s, u"--row"_s, u"-1"_s, u"a"_s});
    }
}

// The first run, by the full tool itself, verifies in full and leaves a stamp (and, for a
// search, the next one the keys) in the cache folder, never in the data folder; the runs of
// tremvik-cli after it read through them, with or without the full tool. All give the same
// answer.
void TestCli::oneShotQueriesAnswerAsTheFullPath()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, command);
    // A cache folder of its own, so that no stamp from an earlier test or row is there when the
    // full tool runs.
    const QTemporaryDir cache;
    const QStringList dataFiles = fixture::filesIn(folder);
    const QStringList args = command + QStringList{u"--data"_s, folder};
    const CliRun full = runFullCli(args, cache.path());
    // Counts the files anywhere below the cache folder whose path contains the given suffix.
    const auto cached = [&](const QString &suffix) {
        QStringList found;
        for (QDirIterator it(cache.path(), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            found << it.next();
        return found.filter(suffix).size();
    };
    // Holds for each row, so even a query that fails, such as a row outside the table, leaves its
    // stamp once the folder is verified.
    QCOMPARE(cached(u".stamp"_s), 1);
    // Two runs, because the first may still have to leave keys behind while the second finds them
    // already there.
    for (int run = 0; run < 2; ++run) {
        const CliRun stamped = runCli(args, {}, {}, cache.path());
        QCOMPARE(stamped.out, full.out);
        QCOMPARE(stamped.err, full.err);
        QCOMPARE(stamped.exitCode, full.exitCode);
    }
    // A search refused as wrong usage never gets to the keys, so no file is asked for then.
    if (command.first() == u"search" && full.exitCode != 2)
        QCOMPARE(cached(u".keys"_s), 1);
    QCOMPARE(fixture::filesIn(folder), dataFiles);
}

// A stamp vouches only for the files it recorded: a damaged file is refused as before.
void TestCli::staleStampDoesNotHideDamage()
{
    const QStringList lookup{u"lookup"_s, u"eo"_s, u"kato"_s, u"--data"_s, m_damaged};
    // This run must succeed, both to show that the folder was whole and to give the tool the
    // chance to leave a stamp for it.
    const CliRun before = runCli(lookup);
    QCOMPARE(before.exitCode, 0);
    QCOMPARE(before.out, u"1\tkato : kot\n"_s);
    const QString deo = dataFilePath(m_damaged, DataFile::EsperantoLines);
    QByteArray bytes = fixture::readFile(deo);
    const qsizetype at = bytes.indexOf("kato");
    QVERIFY(at >= 0);
    // Turns kato into gato. The size stays the same and the text is still readable, so only the
    // changed content or file data can give the damage away.
    bytes[at] = 'g'; // same size, still valid text
    fixture::writeFile(deo, bytes);
    const CliRun after = runCli(lookup);
    QCOMPARE(after.exitCode, 1);
    QVERIFY2(after.err.contains(u"deo.txt: checksum"_s), qPrintable(after.err));
    // A refused dictionary must not print an answer as well, not even one from rows the damage did
    // not touch.
    QVERIFY(after.out.isEmpty());
}

// A stamp whose index does not fit its files (written whole, so its hashes hold, from a
// wrong index: every line start one byte late), met by a batch of forms that tremvik-cli
// answers itself: the batch fails saying so and the stamp goes, so that the next run verifies
// the folder in full and answers as the full tool.
void TestCli::formsBatchThroughAStampThatDoesNotFit()
{
    const QTemporaryDir cache;
    // Works on a copy, because other tests go on using m_generated and its stamp.
    const QString folder = fixture::dataFolderCopy(m_generated, m_tmp.filePath(u"misfit"_s));
    const std::shared_ptr<const Dictionary> d = loadDictionaryFiles(folder).dictionary;
    QVERIFY(d);
    QByteArray input;
    // Takes each fortieth headword, 100 of the 4000 entries, spread over the table so that the
    // batch reads from many places in the files. Being headwords, they are all found, and the
    // first run can end with 0.
    for (qsizetype row = 0; row < d->entryCount(Side::eo); row += 40)
        input += d->headword(Side::eo, row).toUtf8() + '\n';
    const QStringList forms{u"forms"_s, u"eo"_s, u"-"_s, u"--data"_s, folder};
    QThread::msleep(150); // the copy settles, so that the run below leaves a stamp
    const CliRun first = runCli(forms, {}, input, cache.path());
    QCOMPARE(first.exitCode, 0);
    QDirIterator it(cache.path(), {u"*.stamp"_s}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(it.hasNext());
    const QString stampPath = it.next();
    const std::string canonical = canonicalFolder(QFile::encodeName(folder).toStdString());
    // Takes the header from the stamp the tool itself left, so the forged file still matches the
    // folder and only its index is wrong.
    const Outcome<MatchedStamp> stamp =
        matchStampFile(QFile::encodeName(folder).toStdString(), canonical,
                       QFile::encodeName(stampPath).toStdString());
    QVERIFY2(stamp, stamp.error().c_str());
    LineStartIndexes indexes;
    QVERIFY(loadDictionaryFiles(folder, &indexes).ok());
    // Moves the line starts but leaves the first and the last value as they are, so the index
    // keeps its ends. Writing the condition as k + 1 < size also avoids the wrap-around that size
    // - 1 would give for an empty index.
    for (auto &index : indexes) {
        for (std::size_t k = 1; k + 1 < index.size(); ++k)
            ++index[k];
    }
    const std::optional<std::string> misfit =
        stampFileBytes(stamp->header, {indexes[0], indexes[1], indexes[2]});
    QVERIFY(misfit);
    fixture::writeFile(stampPath, QByteArray::fromStdString(*misfit));
    const CliRun torn = runCli(forms, {}, input, cache.path());
    QCOMPARE(torn.exitCode, 1);
    QVERIFY2(torn.err.contains(u"does not fit"_s) &&
                 torn.err.endsWith(u"; run the command again\n"_s),
             qPrintable(torn.err));
    // The stamp has to be gone after the failure; otherwise the advice to run the command again
    // would lead to the same error.
    QVERIFY(!QFileInfo::exists(stampPath));
    const CliRun again = runCli(forms, {}, input, cache.path());
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, first.out);
    QVERIFY(again.err.isEmpty());
}

// A stamp damaged as a crash may leave it (its index overwritten) is not believed: the run
// verifies the folder in full, answers as before and leaves a whole stamp again.
void TestCli::damagedStampIsNotBelieved()
{
    const QTemporaryDir cache;
    const QStringList lookup{u"lookup"_s, u"eo"_s, u"kato"_s, u"--data"_s, m_small};
    const CliRun first = runCli(lookup, {}, {}, cache.path());
    QCOMPARE(first.out, u"1\tkato : kot\n"_s);
    QDirIterator it(cache.path(), {u"*.stamp"_s}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(it.hasNext());
    const QString stamp = it.next();
    const QByteArray whole = fixture::readFile(stamp);
    QByteArray bytes = whole;
    // Only the second half is overwritten and the size kept, so neither the start of the file nor
    // its length shows the damage.
    const qsizetype half = bytes.size() / 2;
    bytes.replace(half, bytes.size() - half, QByteArray(bytes.size() - half, '\xFF'));
    fixture::writeFile(stamp, bytes);
    const CliRun damaged = runCli(lookup, {}, {}, cache.path());
    QCOMPARE(damaged.exitCode, 0);
    QCOMPARE(damaged.out, first.out);
    QVERIFY(damaged.err.isEmpty());
    // The new stamp equals the old one byte for byte, since neither the folder nor its files
    // changed in between.
    QCOMPARE(fixture::readFile(stamp), whole);
}

void TestCli::damagedKeysAreNotBelieved_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("zeroPage"); // else one byte flipped
    // These names must be the same as those of the regions table in damagedKeysAreNotBelieved,
    // where they are looked up. Six regions with two kinds of damage make twelve rows.
    for (const QString &region : {u"header"_s, u"block hashes"_s, u"key starts"_s, u"keys"_s,
                                  u"text starts"_s, u"texts"_s}) {
        QTest::newRow(qPrintable(region + u", a byte"_s)) << region << false;
        QTest::newRow(qPrintable(region + u", a page"_s)) << region << true;
    }
}

// A keys file damaged anywhere (one flipped byte, or a 4 KiB page of zeros as a torn write
// leaves) gives the right answer from both doors: the front end leaves the search to the
// full tool, which builds the keys again and writes the file anew.
void TestCli::damagedKeysAreNotBelieved()
{
    QFETCH(QString, region);
    QFETCH(bool, zeroPage);
    const QTemporaryDir cache;
    const QStringList search{u"search"_s, u"pl"_s, u"all"_s, u"--data"_s,
                             m_generated, u"--"_s, u"a"_s};
    const CliRun first = runCli(search, {}, {}, cache.path());
    QCOMPARE(first.exitCode, 0);
    // A long answer, so that wrong rows caused by damaged keys would have many chances to show.
    QVERIFY(first.out.count(u'\n') > 100);
    QDirIterator it(cache.path(), {u"*-pl.keys"_s}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(it.hasNext());
    const QString keys = it.next();
    const QByteArray whole = fixture::readFile(keys);

    // Where the regions lie (see format/keytextcache.h).
    const auto number = [&](qsizetype at) { return qFromLittleEndian<quint64>(whole.data() + at); };
    // The header holds the entry count at byte 24, the length of the keys at 32 and the length of
    // the texts at 40.
    const qsizetype count = qsizetype(number(24)), keyLength = qsizetype(number(32));
    // Each start table has one more number than there are entries, to mark the end of the last
    // one: 4000 entries take 4001 * 4 = 16004 bytes. The keys are padded to a multiple of 4, so 10
    // bytes would take 12.
    const qsizetype offsetBytes = (count + 1) * 4, keyBytes = (keyLength + 3) / 4 * 4;
    const qsizetype bodyBytes = 2 * offsetBytes + keyBytes + qsizetype(number(40));
    // The body is counted back from the end of the file, and the block hashes are then whatever
    // lies between the 48-byte header and the body.
    const qsizetype bodyAt = whole.size() - bodyBytes;
    const QHash<QString, std::pair<qsizetype, qsizetype>> regions{
        {u"header"_s, {0, 48}},
        {u"block hashes"_s, {48, bodyAt - 48}},
        {u"key starts"_s, {bodyAt, offsetBytes}},
        {u"keys"_s, {bodyAt + offsetBytes, keyBytes}},
        {u"text starts"_s, {bodyAt + offsetBytes + keyBytes, offsetBytes}},
        {u"texts"_s, {bodyAt + 2 * offsetBytes + keyBytes, bodyBytes - 2 * offsetBytes - keyBytes}},
    };
    const auto [from, size] = regions.value(region);
    // An unknown region name would give an empty range from the table, and this check catches it,
    // as it does a region without bytes.
    QVERIFY(size > 0);
    // Starts from the whole file each time, so repeated damage does not add up.
    const auto damage = [&] {
        QByteArray bytes = whole;
        const qsizetype middle = from + size / 2;
        if (zeroPage) {
            // Rounds down to the start of a page: position 10000 lies in the page from 8192. The
            // page may reach into the neighbouring regions, and the last one of the file can be
            // shorter than 4096 bytes.
            const qsizetype page = middle / 4096 * 4096;
            bytes.replace(page, std::min<qsizetype>(4096, bytes.size() - page),
                          QByteArray(std::min<qsizetype>(4096, bytes.size() - page), '\0'));
        } else {
            // Flips a single bit, so the byte is certain to change whatever its value was.
            bytes[middle] = char(bytes[middle] ^ 0x08);
        }
        // Zeroing a page that was zero already would damage nothing and make the row pass without
        // testing anything.
        QVERIFY(bytes != whole);
        fixture::writeFile(keys, bytes);
    };
    damage();
    const CliRun quick = runCli(search, {}, {}, cache.path());
    QCOMPARE(quick.exitCode, 0);
    QCOMPARE(quick.out, first.out);
    QCOMPARE(fixture::readFile(keys), whole);
    // The run before has written a whole file again, so the damage must be done anew for the full
    // tool to meet it.
    damage();
    const CliRun full = runFullCli(search, cache.path());
    QCOMPARE(full.exitCode, 0);
    QCOMPARE(full.out, first.out);
    QCOMPARE(fixture::readFile(keys), whole);
}

// A folder the user may not read is reported as one that cannot be read, not as an
// interrupted replacement to finish (the names in it cannot be looked at either way).
void TestCli::unreadableFolderSaysItCannotBeRead()
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(u"nv"_s);
    QVERIFY(QDir().mkdir(folder));
    for (const QString &name : fixture::filesIn(m_small))
        QVERIFY(QFile::copy(m_small + u'/' + name, folder + u'/' + name));
    // Takes all rights away, so even listing the folder is refused, to its owner too.
    QVERIFY(QFile::setPermissions(folder, {}));
    // Root reads everything: the tool then runs as nobody, to whom the folder is closed.
    QStringList command{
        QStringLiteral(TREMVIK_CLI_PATH), u"lookup"_s, u"pl"_s, u"dom"_s, u"--data"_s, folder};
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
        if (setpriv.isEmpty())
            QSKIP("running as root without setpriv to run the tool as another user");
        // Both ids and the extra groups are given up, because a group left over from root could
        // still open the folder.
        command =
            QStringList{setpriv, u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s} +
            command;
    }
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The cache goes below the test's own folder, apart from the one the other tests use.
    env.insert(u"XDG_CACHE_HOME"_s, tmp.filePath(u"cache"_s));
    tool.setProcessEnvironment(env);
    // start takes both arguments by reference, so it sees the list after takeFirst has removed the
    // program from it, whichever argument is evaluated first.
    tool.start(command.takeFirst(), command);
    QVERIFY(tool.waitForFinished(60000));
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    // The rights are given back before the comparisons, because a failing one leaves the function
    // at once and the temporary folder could then not be removed.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY2(err.startsWith(u"tremvik-cli: cannot load dictionaries: "_s) &&
                 err.contains(u"Permission denied"_s),
             qPrintable(err));
}

void TestCli::keysOfAnotherSideOrFolderAreNotBelieved_data()
{
    QTest::addColumn<bool>("otherFolder"); // else the two sides of one folder
    QTest::newRow("the two sides of one folder swapped") << false;
    QTest::newRow("a side of two equal folders swapped") << true;
}

// Both sides' keys files carry the same stamp digest and, here, the same entry count; one
// put in the other's place is refused and made anew, never searched.
void TestCli::keysOfAnotherSideOrFolderAreNotBelieved()
{
    QFETCH(bool, otherFolder);
    const QTemporaryDir cache;
    // Generated with the same arguments as m_generated, so its files are equal and only the path
    // differs.
    const QString twin = m_tmp.filePath(u"twin"_s);
    const auto search = [&](const QString &side, const QString &folder) {
        return QStringList{u"search"_s, side, u"all"_s, u"--data"_s, folder, u"--"_s, u"a"_s};
    };
    const QString other = otherFolder ? u"pl"_s : u"eo"_s;
    const QString otherData = otherFolder ? twin : m_generated;
    const CliRun pl = runCli(search(u"pl"_s, m_generated), {}, {}, cache.path());
    const CliRun theOther = runCli(search(other, otherData), {}, {}, cache.path());
    QCOMPARE(pl.exitCode, 0);
    QCOMPARE(theOther.exitCode, 0);
    // For two sides of one folder the answers must differ, or a search through the wrong keys
    // would go unnoticed. Equal folders give equal answers, so there only the file comparison
    // further down can tell.
    QVERIFY(pl.out != theOther.out || otherFolder);
    QStringList keys;
    for (QDirIterator it(cache.path(), {u"*.keys"_s}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        keys << it.next();
    // The iterator promises no order; sorting fixes which file is keys[0] for the rest of the
    // test.
    keys.sort();
    QCOMPARE(keys.size(), 2);
    const QByteArray first = fixture::readFile(keys[0]), second = fixture::readFile(keys[1]);
    // Writes the saved contents crosswise rather than exchanging what is on disk, so each call
    // gives the same swapped state.
    const auto swap = [&] {
        fixture::writeFile(keys[0], second);
        fixture::writeFile(keys[1], first);
    };
    // First through the front end, then through the full tool. The swap is repeated because the
    // first round has put both files right.
    for (const bool quick : {true, false}) {
        swap();
        const CliRun again = quick ? runCli(search(u"pl"_s, m_generated), {}, {}, cache.path())
                                   : runFullCli(search(u"pl"_s, m_generated), cache.path());
        const CliRun otherAgain = quick ? runCli(search(other, otherData), {}, {}, cache.path())
                                        : runFullCli(search(other, otherData), cache.path());
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out, pl.out);
        QCOMPARE(otherAgain.out, theOther.out);
        // Comparing the files matters most for the equal folders: there a search through the
        // swapped keys would print the right answer, and only the rewritten file shows that they
        // were refused.
        QCOMPARE(fixture::readFile(keys[0]), first);
        QCOMPARE(fixture::readFile(keys[1]), second);
    }
}

// The installed tool answers every read command in its own process; for the rest it runs
// only the full tool of its own installation, beside its own file's installed layout, and
// names the path it tried when that fails.
void TestCli::frontEndAloneAnswersTheReads()
{
    const QString bin = m_tmp.filePath(u"alone/bin"_s);
    QVERIFY(QDir().mkpath(bin));
    const QString alone = bin + u"/tremvik-cli"_s;
    // QFile::copy does not overwrite, so a copy left from an earlier run of this test has to go
    // first.
    QFile::remove(alone);
    QVERIFY(QFile::copy(QStringLiteral(TREMVIK_CLI_PATH), alone));
    // Gives the option and its value in one argument, joined by "=", the other form the tool
    // accepts.
    const QString data = u"--data="_s + m_small;
    for (const QStringList &read :
         {QStringList{u"lookup"_s, u"pl"_s, u"kot"_s, data},
          QStringList{u"search"_s, u"eo"_s, u"first"_s, u"kat"_s, data},
          QStringList{u"show"_s, u"pl"_s, u"0"_s, data},
          QStringList{u"sync"_s, u"eo"_s, u"1"_s, data}, QStringList{u"show"_s, u"--help"_s},
          QStringList{u"forms"_s, u"pl"_s, u"zaba"_s, data},
          QStringList{u"forms-of"_s, u"pl"_s, u"kot"_s}}) {
        const CliRun installed = runCli(read);
        // The copy stands alone in its bin folder with no full tool installed around it, so an
        // answer can only come from its own process.
        const CliRun run = runProgram(alone, read, {}, {}, cliCacheFolder());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, installed.out);
        // Two empty outputs would be equal as well; each of these reads has something to print.
        QVERIFY(!run.out.isEmpty());
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // verify is left to the full tool, looked for at ../libexec/tremvik from the folder of the
    // copy. Nothing is there, so the run must fail and name that path.
    const CliRun verify = runProgram(alone, {u"verify"_s, data}, {}, {}, cliCacheFolder());
    const QString expected = m_tmp.filePath(u"alone/libexec/tremvik/tremvik-cli-full"_s);
    QCOMPARE(verify.exitCode, 1);
    QVERIFY2(verify.err.contains(u"cannot start "_s + expected + u':'), qPrintable(verify.err));
#endif
}

// Runs the tests with a core application only, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
