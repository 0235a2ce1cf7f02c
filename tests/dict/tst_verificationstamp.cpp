#include "dictfixture.h"
#include "fileoperationseams.h"
#include "stampfixture.h"

#include "compiler/generator.h"
#include "dict/datafolderreader.h"
#include "dict/fileoperations.h"
#include "dict/loader.h"
#include "dict/qtentrytext.h"
#include "dict/qtverificationstamp.h"
#include "format/verificationstamp.h"
#include "lookup/counterpart.h"
#include "lookup/qtheadwordlookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QTest>
#include <QThread>
#include <cstdio>

using namespace Qt::StringLiterals;

// The stamp that lets a one-shot query skip verification, and the reader it opens.
class TestVerificationStamp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readerAnswersAsTheLoadedDictionary_data();
    void readerAnswersAsTheLoadedDictionary();
    void changedFolderNoLongerMatches_data();
    void changedFolderNoLongerMatches();
    void freshFilesAreNotStamped();
    void stampWriteCutShortAnywhereIsNeverBelieved();
    void tornStampIsNotBelieved_data();
    void tornStampIsNotBelieved();
    void indexThatDoesNotFitIsReported();
    void folderReplacedWhileOpeningIsNeverMixed_data();
    void folderReplacedWhileOpeningIsNeverMixed();

private:
    QTemporaryDir m_tmp;
    QString m_generated;
};

void TestVerificationStamp::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    qputenv("XDG_CACHE_HOME", m_tmp.filePath(u"cache"_s).toUtf8());
    QCoreApplication::setApplicationName(u"tst_verificationstamp"_s);
    m_generated = m_tmp.filePath(u"generated"_s);
    QVERIFY(QDir().mkpath(m_generated));
    fixture::writeDictionary(m_generated,
                             buildDictionary(generateSourceRows(3000, 11), u"generated"_s));
}

void TestVerificationStamp::readerAnswersAsTheLoadedDictionary_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("generated") << m_generated;
    // A byte order mark, CR LF breaks, no break after the last line.
    QTest::newRow("golden") << QStringLiteral(TREMVIK_TEST_DATA_DIR "/golden");
}

void TestVerificationStamp::readerAnswersAsTheLoadedDictionary()
{
    QFETCH(QString, source);
    const QString folder =
        fixture::stampedCopy(source, m_tmp.filePath(QString::fromUtf8(QTest::currentDataTag())));
    const Result<VerificationStamp> stamp = matchingVerificationStamp(folder);
    QVERIFY2(stamp.ok(), qPrintable(stamp.error()));
    QVERIFY(!stamp->stampPath.startsWith(folder));
    auto reader = DataFolderReader::open(folder, *stamp);
    QVERIFY2(reader.ok(), qPrintable(reader.error()));
    const DataFolderReader &r = **reader;
    const std::shared_ptr<const Dictionary> d = loadDictionaryFiles(folder).dictionary;
    for (const Side side : {Side::pl, Side::eo}) {
        QCOMPARE(r.entryCount(side), d->entryCount(side));
        for (qsizetype row = 0; row < d->entryCount(side); ++row) {
            QCOMPARE(entryText(r, side, row), entryText(*d, side, row));
            QCOMPARE(counterpartRow(r, side, row), counterpartRow(*d, side, row));
            const QString head = d->headword(side, row).toString();
            for (const QString &typed : {head, head.left(2), QString(head + u'z')})
                QCOMPARE(lookupHeadwordRow(r, side, typed), lookupHeadwordRow(*d, side, typed));
        }
    }
    QVERIFY(r.readError().isEmpty());
}

void TestVerificationStamp::changedFolderNoLongerMatches_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("unchanged") << u""_s;
    QTest::newRow("touched") << u"touch"_s;
    QTest::newRow("rewritten with the same bytes") << u"rewrite"_s;
    QTest::newRow("replaced by rename, same bytes") << u"replace"_s;
    QTest::newRow("resized") << u"resize"_s;
    QTest::newRow("checksum file changed") << u"tcrc"_s;
    QTest::newRow("stamp cut short") << u"stamp"_s;
}

// Every kind of change to the files (or to the stamp) sends the next query to a full
// verification; only the untouched folder keeps its stamp.
void TestVerificationStamp::changedFolderNoLongerMatches()
{
    QFETCH(QString, change);
    const QString folder = fixture::stampedCopy(
        m_generated, m_tmp.filePath(u"changed-"_s + QString::fromUtf8(QTest::currentDataTag())));
    const Result<VerificationStamp> fresh = matchingVerificationStamp(folder);
    QVERIFY2(fresh.ok(), qPrintable(fresh.error()));
    // Past the file system's clock tick, as any later change is.
    QThread::msleep(50);
    const QString deo = dataFilePath(folder, DataFile::EsperantoLines);
    const QByteArray bytes = fixture::readFile(deo);
    if (change == u"touch") {
        QFile file(deo);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    } else if (change == u"rewrite") {
        fixture::writeFile(deo, bytes);
    } else if (change == u"replace") {
        fixture::writeFile(deo + u".new"_s, bytes);
        QVERIFY(QFile::remove(deo));
        QVERIFY(QFile::rename(deo + u".new"_s, deo));
    } else if (change == u"resize") {
        fixture::writeFile(deo, bytes + "x\n");
    } else if (change == u"tcrc") {
        const QString tcrc = dataFilePath(folder, DataFile::Checksums);
        QByteArray words = fixture::readFile(tcrc);
        words[0] = char(words[0] ^ 1);
        fixture::writeFile(tcrc, words);
    } else if (change == u"stamp") {
        QFile stamp(verificationStampPath(folder));
        QVERIFY(stamp.resize(stamp.size() - 4));
    }
    QCOMPARE(matchingVerificationStamp(folder).ok(), change.isEmpty());
}

// A file changed within the last two seconds could be changed again within the same tick of
// the file system's clock without its change time moving: such a folder gets no stamp.
void TestVerificationStamp::freshFilesAreNotStamped()
{
    const QString folder = m_tmp.filePath(u"fresh"_s);
    QDir().mkpath(folder);
    fixture::writeDictionary(folder, fixture::sampleDictionary());
    const Result<FolderIdentity> before = qtFolderIdentity(folder);
    LineStartIndexes indexes;
    const LoadResult loaded = loadDictionaryFiles(folder, &indexes);
    QVERIFY(before.ok() && loaded.ok());
    QVERIFY(
        writeVerificationStamp(folder, *before, *loaded.dictionary, indexes, systemFileOperations())
            .ok());
    QVERIFY(!QFile::exists(verificationStampPath(folder)));
    QVERIFY(!matchingVerificationStamp(folder).ok());
}

// The stamp's write stopped after every file operation, as a killed process would leave it
// (the write that meets the stop leaves half a file): the folder then has no stamp that
// matches, or the whole stamp, and a reader through it answers as the loaded dictionary.
void TestVerificationStamp::stampWriteCutShortAnywhereIsNeverBelieved()
{
    bool completed = false;
    for (int limit = 0; !completed; ++limit) {
        const QString folder = m_tmp.filePath(u"cut-%1"_s.arg(limit));
        QDir().mkpath(folder);
        for (const QString &file : dataFiles())
            fixture::writeFile(QDir(folder).filePath(file),
                               fixture::readFile(QDir(m_generated).filePath(file)));
        QThread::msleep(20);
        const Result<FolderIdentity> before = qtFolderIdentity(folder);
        LineStartIndexes indexes;
        const LoadResult loaded = loadDictionaryFiles(folder, &indexes);
        QVERIFY(before.ok() && loaded.ok());
        StoppingFileOperations files(limit);
        (void)writeVerificationStamp(folder, *before, *loaded.dictionary, indexes, files, 0);
        completed = !files.stopped();
        const Result<VerificationStamp> stamp = matchingVerificationStamp(folder);
        QCOMPARE(stamp.ok(), completed);
        if (!stamp)
            continue;
        auto reader = DataFolderReader::open(folder, *stamp);
        QVERIFY(reader.ok());
        for (qsizetype row = 0; row < 50; ++row)
            QCOMPARE(entryText(**reader, Side::eo, row),
                     entryText(*loaded.dictionary, Side::eo, row));
    }
}

void TestVerificationStamp::tornStampIsNotBelieved_data()
{
    // What a crash can leave of a file written without waiting for the disk: blocks of
    // zeros, or of bytes that were there before, anywhere up to its size.
    QTest::addColumn<QString>("tear");
    QTest::newRow("all zeros") << u"zeros"_s;
    QTest::newRow("header zeroed") << u"header"_s;
    QTest::newRow("a header byte") << u"byte"_s;
    QTest::newRow("index tail zeroed") << u"tail"_s;
    QTest::newRow("one index block of old bytes") << u"block"_s;
}

// A torn stamp is never read as a whole one: it does not match, or the reader refuses it
// (and a lookup through the index blocks it reads notes the damage instead of answering).
void TestVerificationStamp::tornStampIsNotBelieved()
{
    QFETCH(QString, tear);
    const QString folder = fixture::stampedCopy(m_generated, m_tmp.filePath(u"torn-"_s + tear));
    const QString path = verificationStampPath(folder);
    QByteArray bytes = fixture::readFile(path);
    const Result<VerificationStamp> whole = matchingVerificationStamp(folder);
    QVERIFY(whole.ok());
    const qsizetype indexAt = qsizetype(whole->matched.layout.headerSize);
    QVERIFY(bytes.size() - indexAt > qsizetype(StampBlockWords) * 4 * 2);
    if (tear == u"zeros") {
        bytes.fill('\0');
    } else if (tear == u"header") {
        std::fill(bytes.begin(), bytes.begin() + indexAt, '\0');
    } else if (tear == u"byte") {
        bytes[indexAt / 2] = char(bytes[indexAt / 2] ^ 0x10);
    } else if (tear == u"tail") {
        // From the middle of the Polish lines' index on, so that the headwords read below
        // cross into it whatever the size of a block.
        const StampLayout &layout = whole->matched.layout;
        const qsizetype from = qsizetype(layout.indexOffsets[0] + layout.indexOffsets[1]) / 2;
        std::fill(bytes.begin() + from, bytes.end(), '\0');
    } else {
        const qsizetype block = indexAt + qsizetype(StampBlockWords) * 4;
        for (qsizetype i = 0; i < 64; ++i)
            bytes[block + i * 8] = char(0x5A);
    }
    fixture::writeFile(path, bytes);
    const Result<VerificationStamp> torn = matchingVerificationStamp(folder);
    if (tear == u"zeros" || tear == u"header" || tear == u"byte") {
        QVERIFY(!torn.ok());
        return;
    }
    // The header is whole and still matches; the index is not.
    QVERIFY2(torn.ok(), qPrintable(torn.error()));
    QVERIFY(!DataFolderReader::open(folder, *torn).ok());
    Outcome<std::unique_ptr<StampedFolder>> opened =
        StampedFolder::open(QFile::encodeName(folder).toStdString(), torn->matched);
    QVERIFY2(opened, opened.error().c_str());
    const std::unique_ptr<StampedFolder> files = std::move(opened).value();
    const std::shared_ptr<const Dictionary> d = loadDictionaryFiles(folder).dictionary;
    for (qsizetype row = 0; row < d->entryCount(Side::pl) && files->readError().empty(); ++row) {
        const std::string_view head = files->headword(Side::pl, row);
        if (files->readError().empty())
            QCOMPARE(QString::fromUtf8(head.data(), qsizetype(head.size())),
                     d->headword(Side::pl, row).toString());
    }
    QVERIFY(QString::fromStdString(files->readError()).contains(u"does not fit"_s));
}

// Behind the hashes, every line read through the index must still lie where a line can:
// a stamp written whole from a wrong index (every start one byte late) is caught line by
// line.
void TestVerificationStamp::indexThatDoesNotFitIsReported()
{
    const QString folder = fixture::stampedCopy(m_generated, m_tmp.filePath(u"misfit"_s));
    const Result<FolderIdentity> ids = qtFolderIdentity(folder);
    LineStartIndexes indexes;
    const LoadResult loaded = loadDictionaryFiles(folder, &indexes);
    QVERIFY(ids.ok() && loaded.ok());
    const Result<VerificationStamp> good = matchingVerificationStamp(folder);
    QVERIFY(good.ok());
    for (auto &index : indexes) {
        for (std::size_t k = 1; k + 1 < index.size(); ++k)
            ++index[k];
    }
    const std::optional<std::string> bytes =
        stampFileBytes(good->matched.header, {indexes[0], indexes[1], indexes[2]});
    QVERIFY(bytes);
    fixture::writeFile(verificationStampPath(folder), QByteArray::fromStdString(*bytes));
    const Result<VerificationStamp> stamp = matchingVerificationStamp(folder);
    QVERIFY2(stamp.ok(), qPrintable(stamp.error()));
    auto reader = DataFolderReader::open(folder, *stamp);
    QVERIFY2(reader.ok(), qPrintable(reader.error()));
    (void)entryText(**reader, Side::eo, 1);
    QVERIFY2((*reader)->readError().contains(u"does not fit"_s),
             qPrintable((*reader)->readError()));
}

QTEST_GUILESS_MAIN(TestVerificationStamp)
void TestVerificationStamp::folderReplacedWhileOpeningIsNeverMixed_data()
{
    QTest::addColumn<int>("replacedBefore"); // the data file about to be opened
    for (const DataFile file : {DataFile::PolishLines, DataFile::EsperantoLines, DataFile::Comments,
                                DataFile::PolishEntries, DataFile::EsperantoEntries})
        QTest::newRow(qPrintable(dataFileName(file))) << int(file);
}

// A build or an update may rename a new set into the folder between the stamp's match and
// the reads, wherever in the opening that falls: the reader then refuses (the query takes the
// full path and reads the new set) instead of reading lines of one set through the tables
// of the other.
void TestVerificationStamp::folderReplacedWhileOpeningIsNeverMixed()
{
    QFETCH(int, replacedBefore);
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    const QString folder = fixture::stampedCopy(m_generated, m_tmp.filePath(u"swapped-"_s + tag));
    const QString newer = m_tmp.filePath(u"newer-"_s + tag);
    QVERIFY(QDir().mkpath(newer));
    fixture::writeDictionary(newer, buildDictionary(generateSourceRows(3000, 12), u"newer"_s));
    const Result<VerificationStamp> stamp = matchingVerificationStamp(folder);
    QVERIFY(stamp.ok());

    const auto replaceFolder = [&](DataFile file) {
        if (int(file) != replacedBefore)
            return;
        for (const QString &name : dataFiles()) {
            const QByteArray from = QFile::encodeName(QDir(newer).filePath(name));
            const QByteArray to = QFile::encodeName(QDir(folder).filePath(name));
            QCOMPARE(std::rename(from.constData(), to.constData()), 0);
        }
    };
    const Outcome<std::unique_ptr<StampedFolder>> files =
        StampedFolder::open(QFile::encodeName(folder).toStdString(), stamp->matched, replaceFolder);
    QVERIFY(!QFileInfo::exists(QDir(newer).filePath(u"tpl.bin"_s))); // it was replaced
    QVERIFY2(!files, "a reader of files the stamp did not match");
    QVERIFY2(QString::fromStdString(files.error()).contains(u"changed since its stamp"_s),
             files.error().c_str());
}

#include "tst_verificationstamp.moc"
