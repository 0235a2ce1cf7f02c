/*
 * Loads dictionary folders from disk and checks that damaged ones are refused with the right file
 * named, while harmless changes still load. Before each test and each data row, init() writes a
 * valid sample into a new temporary folder. The data functions serialise that same sample, alter
 * the bytes of one file and pass them on with a file number, and the test body writes them over
 * the good file before loading. That number indexes the serialised files, dataFiles() and DataFile
 * alike, so the three orders must stay the same.
 */
#include "dictfixture.h"

#include "dict/loader.h"
#include "format/folderverifier.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
#include <QtEndian>

using namespace fixture;

class TestLoader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void loadsValidDictionary();
    void failures_data();
    void failures();
    void acceptedVariations_data();
    void acceptedVariations();
    void missingFolder();
    void indicesOutsideStoresReadNothing();
    void loadsTheGoldenDictionary();
    void refusesWhatItCannotReadOrIndex_data();
    void refusesWhatItCannotReadOrIndex();

private:
    QString path(DataFile file) const { return dataFilePath(m_dir->path(), file); }
    // Encodes the path as the file system spells names, because verifyDataFolder() is called with
    // a std::string and not a QString.
    std::string localFolder() const { return QFile::encodeName(m_dir->path()).toStdString(); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLoader::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which removes its files, so
    // damage done by one data row cannot reach the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeDictionary(m_dir->path(), sampleDictionary());
}

void TestLoader::loadsValidDictionary()
{
    const LoadResult result = loadDictionaryFiles(m_dir->path());
    QVERIFY2(result.ok(), qPrintable(result.reason));
    const Dictionary &d = *result.dictionary;
    QCOMPARE(d.entryCount(Side::pl), 5);
    QCOMPARE(d.entryCount(Side::eo), 5);
    QCOMPARE(d.programId(), QStringLiteral("Tremvik test"));
    QCOMPARE(d.storedChecksums, sampleDictionary().storedChecksums);
    QCOMPARE(d.headword(Side::pl, 0), u"dom");
    QCOMPARE(d.translation(Side::pl, 0), u"domo");
    QCOMPARE(d.comment(Side::pl, 0), u"U");
    QCOMPARE(d.headword(Side::pl, 4), u"żaba");
}

// Each row damages one file of a valid dictionary; the load must fail naming that file (and,
// where the row gives one after a colon, the reason).
void TestLoader::failures_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<QByteArray>("bytes"); // the new content; a null array deletes the file
    QTest::addColumn<QString>("failedFile");

    const Dictionary dict = sampleDictionary();
    const std::vector<QByteArray> files = serializeDictionary(dict);

    for (int i = 0; i < DataFileCount; ++i)
        QTest::addRow("%s missing", qPrintable(dataFiles()[i]))
            << i << QByteArray() << dataFiles()[i];

    QByteArray changedUnit = files[0];
    // The length and the number of lines stay the same, so only the checksum can reveal this
    // change.
    changedUnit.replace("dom\n", "dum\n");
    QTest::newRow("one code unit of dpl.txt changed")
        << 0 << changedUnit << QStringLiteral("dpl.txt");
    // In the rows that use this suffix, FF occurs nowhere in UTF-8, ED A0 80 would decode to the
    // surrogate U+D800, C0 AF spells the one-byte "/" in two bytes, and F4 90 80 80 would be
    // U+110000, one past the last code point.
    const QString notUtf8 = QStringLiteral(": not valid UTF-8");
    QTest::newRow("deo.txt not UTF-8") << 1 << (files[1] + "\xFF\n") << (u"deo.txt"_s + notUtf8);
    QTest::newRow("deo.txt with an encoded surrogate")
        << 1 << (files[1] + "\xED\xA0\x80\n") << (u"deo.txt"_s + notUtf8);
    QTest::newRow("dpl.txt with an overlong slash")
        << 0 << (files[0] + "\xC0\xAF\n") << (u"dpl.txt"_s + notUtf8);
    QTest::newRow("dco.txt past U+10FFFF")
        << 2 << (files[2] + "\xF4\x90\x80\x80\n") << (u"dco.txt"_s + notUtf8);
    // Only the first mark is skipped: a second one is text, and the checksum tells.
    QTest::newRow("dco.txt with two byte order marks")
        << 2 << ("\xEF\xBB\xBF\xEF\xBB\xBF" + files[2]) << QStringLiteral("dco.txt");
    // Keeps only the text up to and including the first line break; what is left is still
    // well-formed.
    QTest::newRow("line dropped from dco.txt")
        << 2 << files[2].left(files[2].indexOf('\n') + 1) << QStringLiteral("dco.txt");
    // QByteArray("") is empty but not null, so failures() writes an empty file here instead of
    // deleting it.
    QTest::newRow("empty program_id.txt")
        << 6 << QByteArray("") << QStringLiteral("program_id.txt");
    QTest::newRow("program_id.txt not UTF-8")
        << 6 << QByteArray("Tremvik \xC5") << QStringLiteral("program_id.txt");

    QByteArray swapped = files[3];
    // A copy of bytes 0 to 11 is needed because the next line overwrites them with bytes 12 to 23.
    // The size and the set of records do not change, so this row passes only while the table's
    // checksum depends on record order.
    const QByteArray first = swapped.left(12);
    swapped.replace(0, 12, swapped.mid(12, 12));
    swapped.replace(12, 12, first);
    QTest::newRow("two records of tpl.bin swapped") << 3 << swapped << QStringLiteral("tpl.bin");
    // Cutting exactly 12 bytes leaves a whole number of records, so the size alone does not look
    // odd.
    QTest::newRow("teo.bin cut by a record")
        << 4 << files[4].chopped(12) << QStringLiteral("teo.bin");
    // Six words of 4 bytes make 24; with 20 bytes the sixth, combined word is absent.
    QTest::newRow("tcrc.bin of 20 bytes") << 5 << files[5].left(20) << QStringLiteral("tcrc.bin");
    QTest::newRow("tcrc.bin empty") << 5 << QByteArray("") << QStringLiteral("tcrc.bin");
    QByteArray badCombined = files[5];
    // Byte 20 is where the sixth word starts (5 * 4), so the five words for the single files still
    // agree and only the combined one is wrong.
    badCombined[20] = char(badCombined[20] ^ 1);
    QTest::newRow("combined word wrong") << 5 << badCombined << QStringLiteral("tcrc.bin");
    // Every word disagrees with its file: the checksum file is the damaged one.
    QTest::newRow("tcrc.bin zeroed") << 5 << QByteArray(24, '\0') << QStringLiteral("tcrc.bin");
}

void TestLoader::failures()
{
    QFETCH(int, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failedFile);
    if (bytes.isNull())
        QVERIFY(QFile::remove(path(DataFile(file))));
    else
        writeFile(path(DataFile(file)), bytes);

    const LoadResult result = loadDictionaryFiles(m_dir->path());
    QVERIFY(!result.ok());
    QVERIFY(!result.dictionary);
    // Takes the part before the colon: "deo.txt: not valid UTF-8" gives "deo.txt", and a row
    // without a colon gives its whole text. The message is then compared with the full text,
    // reason included.
    QCOMPARE(result.failedFile, failedFile.section(u':', 0, 0));
    QVERIFY(!result.reason.isEmpty());
    QVERIFY2(result.message().startsWith(failedFile), qPrintable(result.message()));
    // The command-line front end verifies through the same rules and refuses it too.
    QVERIFY(!verifyDataFolder(localFolder()));
}

// Changes that leave the loaded lines and records alone must still load.
void TestLoader::acceptedVariations_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<QByteArray>("bytes");

    const std::vector<QByteArray> files = serializeDictionary(sampleDictionary());
    QByteArray crlf = files[0];
    crlf.replace("\n", "\r\n");
    QTest::newRow("dpl.txt with CR LF") << 0 << crlf;
    QTest::newRow("deo.txt with bom, no final break")
        << 1 << ("\xEF\xBB\xBF" + files[1].chopped(1));
    QByteArray cr = files[2];
    cr.replace("\n", "\r");
    QTest::newRow("dco.txt with CR") << 2 << cr;
    QTest::newRow("tpl.bin with a trailing byte") << 3 << (files[3] + '\x7F');
    // Eleven bytes are one short of a record, so they must not count as a sixth entry.
    QTest::newRow("teo.bin with 11 trailing bytes") << 4 << (files[4] + QByteArray(11, '\xFF'));
    // The six extra bytes follow the 24 that hold the checksum words.
    QTest::newRow("tcrc.bin of 30 bytes") << 5 << (files[5] + "abcdef");
    QTest::newRow("program_id.txt edited") << 6 << QByteArray("Another id\nsecond line\n");
    // The length 7 is given explicitly because a QByteArray built from the literal alone would end
    // at its leading NUL and add nothing.
    QTest::newRow("text after NUL ignored") << 0 << (files[0] + QByteArray("\0extra\n", 7));
}

void TestLoader::acceptedVariations()
{
    QFETCH(int, file);
    QFETCH(QByteArray, bytes);
    writeFile(path(DataFile(file)), bytes);
    const LoadResult result = loadDictionaryFiles(m_dir->path());
    QVERIFY2(result.ok(), qPrintable(result.failedFile + u": " + result.reason));
    QCOMPARE(result.dictionary->entryCount(Side::pl), 5);
    // The front end's verification accepts it with what a stamp records of the load.
    const std::optional<FolderContents> verified = verifyDataFolder(localFolder());
    QVERIFY(verified);
    QCOMPARE(verified->checksums, result.dictionary->storedChecksums);
    // Index 0 is the pl side and index 1 the eo side, in both count arrays.
    QCOMPARE(verified->lineCounts[0], quint64(result.dictionary->plLines.count()));
    QCOMPARE(verified->entryCounts[1], quint64(result.dictionary->eoEntries.size()));
}

void TestLoader::missingFolder()
{
    // filePath() only joins the names, so this folder does not exist.
    const LoadResult result = loadDictionaryFiles(m_dir->filePath(QStringLiteral("nv")));
    QVERIFY(!result.ok());
    QCOMPARE(result.failedFile, QStringLiteral("dpl.txt")); // the first file read
}

// The loader trusts the tables; a record pointing past its store must still read nothing
// outside it.
void TestLoader::indicesOutsideStoresReadNothing()
{
    Dictionary dict = sampleDictionary();
    // The numbers lie beyond the store in both directions, negative ones included. In the eo
    // record below, the largest qint32 would also overflow in a bounds check that adds to the
    // index before comparing.
    dict.plEntries[0] = {1000, -7, 99};
    dict.eoEntries[1] = {std::numeric_limits<qint32>::max(), 5, -2};
    // The checksums must match the altered tables, or the load would fail before any record is
    // read. The combined word comes last because it is computed from the stored words.
    dict.storedChecksums[3] = tableChecksum(dict.plEntries);
    dict.storedChecksums[4] = tableChecksum(dict.eoEntries);
    dict.storedChecksums[5] = combinedChecksum(dict.storedChecksums.data());
    writeDictionary(m_dir->path(), dict);

    const LoadResult result = loadDictionaryFiles(m_dir->path());
    QVERIFY(result.ok());
    const Dictionary &d = *result.dictionary;
    QVERIFY(d.headword(Side::pl, 0).isEmpty());
    QVERIFY(d.translation(Side::pl, 0).isEmpty());
    QVERIFY(d.comment(Side::pl, 0).isEmpty());
    QVERIFY(d.hasComment(Side::pl, 0)); // the record does name a comment
    QVERIFY(d.headword(Side::eo, 1).isEmpty());
    QVERIFY(d.comment(Side::eo, 1).isEmpty());
}

// Bytes written from the format by another program: the loader must agree with them.
void TestLoader::loadsTheGoldenDictionary()
{
    const LoadResult result = loadDictionaryFiles(QStringLiteral(TREMVIK_TEST_DATA_DIR "/golden"));
    QVERIFY2(result.ok(), qPrintable(result.message()));
    const Dictionary &d = *result.dictionary;
    // Five words for the files in the order dpl, deo, dco, tpl, teo, then the combined word.
    const ChecksumWords expected{0x000509A6, 0x001C6266, 0x00000098,
                                 0xFFFFE675, 0xFFFFE675, 0x00B3A1AE};
    QCOMPARE(d.storedChecksums, expected);
    // The first comparison covers reading the stored words, this one the checksum arithmetic on
    // the loaded lines and records.
    QCOMPARE(d.computeChecksums(), expected);
    QCOMPARE(d.plLines.count(), 4);
    QCOMPARE(d.plLines.at(0), u"dom"); // the byte order mark is not text
    QCOMPARE(d.plLines.at(2), u"żaba");
    QCOMPARE(d.eoLines.at(3), u"ĉu");
    QCOMPARE(d.programId(), u"Tremvik golden"_s);
    QCOMPARE(d.entryCount(Side::eo), 4);
    QCOMPARE(d.headword(Side::eo, 0), u"ĉu");
    QCOMPARE(d.translation(Side::pl, 3), u"rano");
    QCOMPARE(d.comment(Side::pl, 3), u"zool.");
    QVERIFY(!d.hasComment(Side::pl, 0));
}

void TestLoader::refusesWhatItCannotReadOrIndex_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Opening a pipe for reading normally blocks until a writer appears, so a loader that skipped
    // the file type check could hang here instead of failing.
    QTest::newRow("a pipe as dco.txt") << 2 << u"pipe"_s << u"not a regular file"_s;
    QTest::newRow("a folder as tpl.bin") << 3 << u"folder"_s << u"not a regular file"_s;
    // The count follows from the file size: 2147483648 is one more than the largest 32-bit signed
    // row number.
    QTest::newRow("more entries than rows can number")
        << 4 << u"huge"_s << u"2147483648 entries; at most 2147483647 can be shown"_s;
}

void TestLoader::refusesWhatItCannotReadOrIndex()
{
    QFETCH(int, file);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString target = path(DataFile(file));
    // The valid file has to go first, since mkfifo() and mkdir() both fail when the name is taken.
    QVERIFY(QFile::remove(target));
    if (kind == u"pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(target));
    } else {
        // A sparse file: its size counts, its blocks are never written.
        QFile table(target);
        QVERIFY(table.open(QIODevice::WriteOnly));
        // The cast makes the multiplication 64-bit: 2147483648 records of 12 bytes are 25769803776
        // bytes. The file object closes at the end of this block, before the load.
        QVERIFY(table.resize(qint64(MaxEntryCount + 1) * EntryRecordSize));
    }
    const LoadResult result = loadDictionaryFiles(m_dir->path());
    QVERIFY(!result.ok());
    QCOMPARE(result.failedFile, dataFiles().at(file));
    QCOMPARE(result.reason, reason);
    QVERIFY(!verifyDataFolder(localFolder()));
}

QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
