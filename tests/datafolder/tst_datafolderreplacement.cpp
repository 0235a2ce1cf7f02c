/*
 * Exercises the replacement of a dictionary folder's files against real temporary folders,
 * comparing whole folders byte for byte. Three file sets are serialized once at the start (an old
 * one, one with three files changed, one built from other rows), and the tests write them out, run
 * a replacement or a recovery over them and compare the result with one of the sets. Failures and
 * kills are simulated by passing other file operations into the same production calls. The
 * recovery tests skip the replacement and lay down by hand the copies and marks that an
 * interrupted run can leave.
 */
#include "dictfixture.h"
#include "fileoperationseams.h"

#include "datafolder/datafolderreplacement.h"
#include "dict/loader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The source of the rebuilt set of the replacement tests.
std::vector<SourceRow> rebuiltRows()
{
    // The streaming case of the crash test feeds these same rows to a builder, so its output can
    // be compared with m_rebuilt. The two agree only while both use these rows and the same
    // program id.
    return {{u"pies"_s, u"hundo"_s, {}, {}}, {u"ptak"_s, u"birdo"_s, u"zool."_s, {}}};
}

} // namespace

// Lets the outcome be a column of a test's data table and be fetched from it by type. The macro
// has to stand at global scope, outside the unnamed namespaces.
Q_DECLARE_METATYPE(RecoveryOutcome)

// Replacing the files of a data folder: old or new set at every moment, whatever fails and
// wherever the process is killed.
class TestDataFolderReplacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void replacesStagedFiles();
    void refusesASetThatDoesNotVerify();
    void failedOperationKeepsOldSet_data();
    void failedOperationKeepsOldSet();
    void everyCrashPointGivesOldOrNewSet_data();
    void everyCrashPointGivesOldOrNewSet();
    void recoveryDecidesFromTheDisk_data();
    void recoveryDecidesFromTheDisk();
    void readingRefusesWhatIsNotAFile();

private:
    // The files an update replaces: deo.txt, dco.txt and tcrc.bin.
    static constexpr DataFile updated[] = {DataFile::EsperantoLines, DataFile::Comments,
                                           DataFile::Checksums};
    // The three sets hold one element per data file, indexed by DataFile. They are filled in
    // initTestCase and only read afterwards, so the tests do not depend on each other's order.
    std::vector<QByteArray> m_old;
    std::vector<QByteArray> m_updated; // m_old with three files changed
    std::vector<QByteArray> m_rebuilt; // every file changed
};

// Qt Test runs this slot once, before the other tests. The updated set is derived from the old
// one, so that they differ just in the Esperanto lines, the comments and the checksums.
void TestDataFolderReplacement::initTestCase()
{
    const Dictionary old = fixture::sampleDictionary();
    m_old = serializeDictionary(old);
    Dictionary updatedDict = old;
    LineList eo;
    // The changed word keeps its position, and the new comment below goes to the end. Existing
    // lines therefore keep their numbers, and the entry files need no change.
    for (qsizetype i = 0; i < old.eoLines.count(); ++i)
        eo.append(old.eoLines.at(i) == u"kato" ? u"katino"_s : old.eoLines.at(i).toString());
    updatedDict.eoLines = eo;
    updatedDict.coLines.append(u"nowy");
    // Has to come after both text changes: the stored checksums are what the new files are
    // verified against, and stale ones would make the updated set fail to load.
    updatedDict.storedChecksums = updatedDict.computeChecksums();
    m_updated = serializeDictionary(updatedDict);
    m_rebuilt = serializeDictionary(buildDictionary(rebuiltRows(), u"Tremvik 3.1"_s));
}

namespace {

// Writes a complete set straight to the final names, without staging, to give a test its starting
// state. The folder is created first because the crash test passes a path that does not exist yet.
void writeSet(const QString &folder, const std::vector<QByteArray> &files)
{
    QDir().mkpath(folder);
    for (int i = 0; i < DataFileCount; ++i)
        fixture::writeFile(dataFilePath(folder, DataFile(i)), files[std::size_t(i)]);
}

// Runs one replacement from start to end: stages the chosen files of a full set in the order
// given, then commits. The first failed stage ends it without a commit, and the replacement object
// goes out of scope on return, so whatever a caller then finds on disk is the state after its
// destruction.
Status stageAndCommit(const QString &folder, const std::vector<QByteArray> &files,
                      std::initializer_list<DataFile> which, FileOperations &ops)
{
    DataFolderReplacement replacement(folder, ops);
    for (DataFile file : which) {
        if (Status staged = replacement.stage(file, files[std::size_t(file)]); !staged)
            return staged;
    }
    return replacement.commit();
}

} // namespace

void TestDataFolderReplacement::replacesStagedFiles()
{
    QTemporaryDir dir;
    writeSet(dir.path(), m_old);
    const Status done = stageAndCommit(
        dir.path(), m_updated, {DataFile::EsperantoLines, DataFile::Comments, DataFile::Checksums},
        systemFileOperations());
    QVERIFY2(done, qPrintable(done.error()));
    QCOMPARE(fixture::folderBytes(dir.path()), fixture::folderBytes(m_updated));
    QVERIFY(loadDictionaryFiles(dir.path()).ok());
    // A finished commit must leave no mark or copy behind, or recovery would report some work
    // here.
    QCOMPARE(*recoverDataFolder(dir.path()), RecoveryOutcome::NothingToDo);
}

// The staged file is intact in itself but disagrees with the old tcrc.bin still in the folder. The
// commit has to judge the set as it would be after the replacement, name the file at fault and
// leave the folder untouched.
void TestDataFolderReplacement::refusesASetThatDoesNotVerify()
{
    QTemporaryDir dir;
    writeSet(dir.path(), m_old);
    // A new deo.txt without the checksum file that announces it.
    const Status refused =
        stageAndCommit(dir.path(), m_updated, {DataFile::EsperantoLines}, systemFileOperations());
    QVERIFY(!refused);
    QVERIFY2(refused.error().contains(u"deo.txt"_s), qPrintable(refused.error()));
    QCOMPARE(fixture::folderBytes(dir.path()), fixture::folderBytes(m_old));
}

// Each row picks the operation to fail by its kind, a part of its path and its count among the
// matching ones. For example, "write", "bak_" and 2 lets the first backup succeed and fails the
// second. With three files staged, the third rename of a "tmp_" path is the last, when two files
// are already new and must be put back.
void TestDataFolderReplacement::failedOperationKeepsOldSet_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("occurrence");
    QTest::newRow("writing a staged file") << u"write"_s << u"tmp_dco.txt"_s << 1;
    QTest::newRow("writing a backup") << u"write"_s << u"bak_"_s << 2;
    QTest::newRow("writing the commit mark") << u"write"_s << u"commit.mark"_s << 1;
    QTest::newRow("first rename") << u"rename"_s << u"tmp_"_s << 1;
    QTest::newRow("second rename") << u"rename"_s << u"tmp_"_s << 2;
    QTest::newRow("last rename") << u"rename"_s << u"tmp_"_s << 3;
}

void TestDataFolderReplacement::failedOperationKeepsOldSet()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(int, occurrence);
    QTemporaryDir dir;
    writeSet(dir.path(), m_old);
    int seen = 0;
    FailingFileOperations ops([&](const char *op, const QString &path) {
        // The order of the conditions matters: the counter goes up only for operations that match
        // both kind and name, so the occurrence is not shifted by other file work.
        return QLatin1StringView(op) == operation && path.contains(name) && ++seen == occurrence;
    });
    const Status failed =
        stageAndCommit(dir.path(), m_updated,
                       {DataFile::EsperantoLines, DataFile::Comments, DataFile::Checksums}, ops);
    QVERIFY(!failed);
    QVERIFY(!failed.error().isEmpty());
    // Shows that the chosen operation was really reached, and that no further matching one was
    // tried after the failure.
    QCOMPARE(seen, occurrence);
    QCOMPARE(fixture::folderBytes(dir.path()), fixture::folderBytes(m_old)); // nothing left
}

void TestDataFolderReplacement::everyCrashPointGivesOldOrNewSet_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("update replaces three files") << u"update"_s;
    QTest::newRow("build into an existing folder") << u"existing"_s;
    QTest::newRow("build into a new folder") << u"new"_s;
    QTest::newRow("build a source, each file written as it is made") << u"stream"_s;
}

// The SQLite way: for every k, run with the k-th file operation as the last one, then
// start again as the program does (recovery, load).
void TestDataFolderReplacement::everyCrashPointGivesOldOrNewSet()
{
    QFETCH(QString, kind);
    // Only the update case ends in the set with three files changed; the other three cases write
    // the rebuilt dictionary.
    const std::vector<QByteArray> &fresh = kind == u"update" ? m_updated : m_rebuilt;
    const Dictionary rebuilt = [&] {
        LoadResult loaded;
        QTemporaryDir scratch;
        writeSet(scratch.path(), m_rebuilt);
        return *loadDictionaryFiles(scratch.path()).dictionary;
    }();
    const bool intoNewFolder = kind == u"new" || kind == u"stream";
    // Without a previous folder, the old state is no folder at all, represented by empty bytes.
    // The same value is given to a missing folder when the result is read below.
    const QByteArray oldBytes = intoNewFolder ? QByteArray() : fixture::folderBytes(m_old);
    const QByteArray newBytes = fixture::folderBytes(fresh);
    bool sawOld = false, sawNew = false;
    for (int k = 0;; ++k) {
        QTemporaryDir root;
        const QString folder = root.filePath(u"nv"_s);
        if (!intoNewFolder)
            writeSet(folder, m_old);
        // The limit grows by one each round, on a fresh root folder, until a run gets through
        // without being stopped. The statuses of the runs are discarded, since a killed program
        // reports nothing and only the disk counts.
        StoppingFileOperations ops(k);
        if (kind == u"update") {
            (void)stageAndCommit(
                folder, m_updated,
                {DataFile::EsperantoLines, DataFile::Comments, DataFile::Checksums}, ops);
        } else if (kind == u"stream") {
            DictionaryBuilder builder;
            for (const SourceRow &row : rebuiltRows())
                builder.add(row);
            (void)writeDictionaryFolder(
                [&](const PutDataFile &put) {
                    // The builder hands over each file as it is made, so stops can also fall
                    // between the making of two files. Program id and empty notices match those of
                    // m_rebuilt.
                    return builder.makeFiles(u"Tremvik 3.1"_s, {}, put);
                },
                folder, ops);
        } else {
            (void)writeDictionaryFolder(rebuilt, folder, ops);
        }
        // Taken before recovery, which runs on the ordinary file operations: an unstopped run
        // means that k has passed the last operation, so this round is the final one.
        const bool finished = !ops.stopped();

        // The next start.
        if (QFileInfo::exists(folder))
            QVERIFY(recoverDataFolder(folder).ok());
        const QByteArray found =
            QFileInfo::exists(folder) ? fixture::folderBytes(folder) : QByteArray();
        // A mixture of old and new files matches neither value, and so does a set with a file
        // missing.
        QVERIFY2(found == oldBytes || found == newBytes,
                 qPrintable(u"after operation %1: %2"_s.arg(k).arg(QString::fromUtf8(found))));
        if (!found.isEmpty())
            QVERIFY(loadDictionaryFiles(folder).ok());
        sawOld = sawOld || found == oldBytes;
        sawNew = sawNew || found == newBytes;

        if (intoNewFolder) {
            // The next build puts the dictionary in place and leaves nothing beside it but
            // the folder's lock.
            const Status rebuiltAgain = writeDictionaryFolder(rebuilt, folder);
            QVERIFY2(rebuiltAgain, qPrintable(rebuiltAgain.error()));
            QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     (QStringList{u"nv"_s, u"nv.lock"_s}));
        }
        if (finished)
            break;
        // Bounds the loop in case a run never completes within its limit.
        QVERIFY(k < 500);
    }
    // Both states must turn up over all the rounds. Otherwise the loop could pass without ever
    // stopping before or after the point where the new set takes over.
    QVERIFY(sawOld);
    QVERIFY(sawNew);
}

void TestDataFolderReplacement::recoveryDecidesFromTheDisk_data()
{
    QTest::addColumn<QStringList>("finalsFrom"); // per file: "old" or "new"
    QTest::addColumn<QStringList>("copies");     // "tmp_deo.txt=new", "bak_deo.txt=old", ...
    QTest::addColumn<QByteArray>("commitMark");
    QTest::addColumn<bool>("rollbackMark");
    QTest::addColumn<RecoveryOutcome>("outcome");
    QTest::addColumn<bool>("expectNew");

    // One element per data file, in DataFile order; index 1, changed further down for the
    // half-renamed state, is deo.txt.
    const QStringList allOld(7, u"old"_s);
    const QStringList allNew(7, u"new"_s);
    // The closing "end" line tells a complete mark from one cut short. The row with a mark that
    // stops inside "dco.t" expects it to count as no commit, so the old set stays.
    const QByteArray mark = "deo.txt\ndco.txt\ntcrc.bin\nend\n";
    const QStringList staged{u"tmp_deo.txt=new"_s, u"tmp_dco.txt=new"_s, u"tmp_tcrc.bin=new"_s};
    const QStringList backups{u"bak_deo.txt=old"_s, u"bak_dco.txt=old"_s, u"bak_tcrc.bin=old"_s};
    QTest::newRow("stale temporary copy")
        << allOld << QStringList{u"tmp_dpl.txt=garbage"_s} << QByteArray() << false
        << RecoveryOutcome::Cleaned << false;
    // Backups alone are no reason to go back: the final files already form the new set, so just
    // the backups are removed.
    QTest::newRow("backups of a finished update")
        << allNew << backups << QByteArray() << false << RecoveryOutcome::Cleaned << true;
    QTest::newRow("copies staged, no mark")
        << allOld << staged + backups << QByteArray() << false << RecoveryOutcome::Cleaned << false;
    QTest::newRow("commit mark cut short")
        << allOld << staged + backups << QByteArray("deo.txt\ndco.t") << false
        << RecoveryOutcome::Cleaned << false;
    QTest::newRow("committed, nothing renamed")
        << allOld << staged + backups << mark << false << RecoveryOutcome::Completed << true;
    QStringList half = allOld;
    half[1] = u"new"_s;
    // deo.txt has no temporary copy left because it was already renamed. Recovery must accept the
    // new final file in its place and move only the other two.
    QTest::newRow("committed, one renamed")
        << half << QStringList{u"tmp_dco.txt=new"_s, u"tmp_tcrc.bin=new"_s} + backups << mark
        << false << RecoveryOutcome::Completed << true;
    // The new set cannot be completed, but no final file was replaced yet. Dropping the copies is
    // enough, hence Cleaned and not RolledBack, and no backups are needed.
    QTest::newRow("committed, damaged copy, old set intact")
        << allOld << QStringList{u"tmp_deo.txt=garbage"_s, u"tmp_tcrc.bin=new"_s} << mark << false
        << RecoveryOutcome::Cleaned << false;
    // Here deo.txt is already new while the copy of dco.txt is unusable, so going forward is
    // impossible and deo.txt has to come back from its backup.
    QTest::newRow("committed, damaged copy, one renamed")
        << half << QStringList{u"tmp_dco.txt=garbage"_s, u"tmp_tcrc.bin=new"_s} + backups << mark
        << false << RecoveryOutcome::RolledBack << false;
    // The same disk state as the committed row with one file renamed, which completes, but with
    // the rollback mark added. That mark outweighs the commit mark, even though every copy needed
    // to go forward is good.
    QTest::newRow("rolling back, one renamed")
        << half << QStringList{u"tmp_dco.txt=new"_s, u"tmp_tcrc.bin=new"_s} + backups << mark
        << true << RecoveryOutcome::RolledBack << false;
}

// Builds the described disk state file by file, runs recovery once and checks both the reported
// outcome and the resulting bytes.
void TestDataFolderReplacement::recoveryDecidesFromTheDisk()
{
    QFETCH(QStringList, finalsFrom);
    QFETCH(QStringList, copies);
    QFETCH(QByteArray, commitMark);
    QFETCH(bool, rollbackMark);
    QFETCH(RecoveryOutcome, outcome);
    QFETCH(bool, expectNew);
    QTemporaryDir dir;
    const auto content = [&](const QString &set, int file) {
        if (set == u"garbage")
            return QByteArray("garbage\n");
        return (set == u"new" ? m_updated : m_old)[std::size_t(file)];
    };
    for (int i = 0; i < DataFileCount; ++i)
        fixture::writeFile(dataFilePath(dir.path(), DataFile(i)), content(finalsFrom[i], i));
    for (const QString &copy : copies) {
        const QString name = copy.section(u'=', 0, 0);
        // Both prefixes, "tmp_" and "bak_", are four characters long, so "bak_dco.txt" gives
        // "dco.txt" and from it the index of that file's content. A name in the table must
        // therefore be a known data file behind its prefix.
        const int file = int(dataFiles().indexOf(name.mid(4)));
        fixture::writeFile(dir.filePath(name), content(copy.section(u'=', 1), file));
    }
    if (!commitMark.isEmpty())
        fixture::writeFile(dir.filePath(u"commit.mark"_s), commitMark);
    // The file is empty: its presence alone is the signal, unlike the commit mark, whose content
    // is read.
    if (rollbackMark)
        fixture::writeFile(dir.filePath(u"rollback.mark"_s), {});

    const Result<RecoveryOutcome> recovered = recoverDataFolder(dir.path());
    QVERIFY2(recovered, qPrintable(recovered.error()));
    QCOMPARE(*recovered, outcome);
    QCOMPARE(fixture::folderBytes(dir.path()), fixture::folderBytes(expectNew ? m_updated : m_old));
    // A second recovery must find nothing, so the first one has removed its marks and copies as
    // well as settled the files.
    QCOMPARE(*recoverDataFolder(dir.path()), RecoveryOutcome::NothingToDo);
}

// A folder and a missing path must both give an error instead of empty content, each with its own
// text, so that callers can tell them apart.
void TestDataFolderReplacement::readingRefusesWhatIsNotAFile()
{
    QTemporaryDir dir;
    const Result<QByteArray> folder = readRegularFile(dir.path());
    QVERIFY(!folder);
    QCOMPARE(folder.error(), u"not a regular file"_s);
    const Result<QByteArray> missing = readRegularFile(dir.filePath(u"missing"_s));
    QVERIFY(!missing);
    QCOMPARE(missing.error(), u"no such file"_s);
}

QTEST_GUILESS_MAIN(TestDataFolderReplacement)
#include "tst_datafolderreplacement.moc"
