/*
 * Drives DataFolderSwap on a temporary folder and checks that it ends with the complete new set,
 * or with the old one when a rename fails or the process dies halfway. init() gives each test its
 * own folder holding the old dictionary, and prepares in memory a new one that differs in deo.txt,
 * dco.txt and tcrc.bin. The tests stage those three as temporary copies and, for the failure
 * cases, swap in a rename function that refuses or throws at a chosen call.
 */
#include "updatefixture.h"

#include "update/datafolderswap.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace updatefixture;

// Putting downloaded files in place: at the end the folder holds the complete new set or
// the complete old one, never a mix.
class TestDataFolderSwap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void replacesEveryTemporaryCopy();
    void failedRenameRestoresOldSet_data();
    void failedRenameRestoresOldSet();
    void crashLeavesBackupsThatRecoveryPutsBack();

private:
    void stageNewSet();
    std::unique_ptr<QTemporaryDir> m_dir;
    Dictionary m_fresh;
};

void TestDataFolderSwap::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    fixture::writeDictionary(m_dir->path(), localDictionary());
    m_fresh = withChangedEsperantoLine(localDictionary(), u"kato"_s, u"katino"_s);
    m_fresh.coLines.append(u"nowy");
    m_fresh.storedChecksums[2] = textChecksum(m_fresh.coLines);
    // The combined sum covers the others, so it has to be computed again after entry 2 changes, or
    // the new set would not load.
    m_fresh.storedChecksums[5] = combinedChecksum(m_fresh.storedChecksums.data());
}

// Temporary copies of deo.txt, dco.txt and tcrc.bin, as an update leaves them.
void TestDataFolderSwap::stageNewSet()
{
    const std::vector<QByteArray> files = serializeDictionary(m_fresh);
    for (int i : {1, 2, 5})
        fixture::writeFile(m_dir->filePath(DataFolderSwap::temporaryName(i)),
                           files[std::size_t(i)]);
}

void TestDataFolderSwap::replacesEveryTemporaryCopy()
{
    stageNewSet();
    QVERIFY(DataFolderSwap(m_dir->path()).replace());
    const LoadResult loaded = loadDictionaryFiles(m_dir->path());
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.dictionary->storedChecksums, m_fresh.storedChecksums);
    QCOMPARE(filesIn(m_dir->path()).size(), 7); // no backup, no temporary copy
}

void TestDataFolderSwap::failedRenameRestoresOldSet_data()
{
    QTest::addColumn<int>("failingRename");
    QTest::newRow("first") << 1;
    QTest::newRow("second") << 2;
    QTest::newRow("last") << 3;
}

void TestDataFolderSwap::failedRenameRestoresOldSet()
{
    QFETCH(int, failingRename);
    // Taken before staging, so the comparison at the end also demands that the temporary copies
    // are gone.
    const QByteArray before = folderBytes(m_dir->path());
    stageNewSet();
    DataFolderSwap swap(m_dir->path());
    int renames = 0;
    swap.setRenameOver([&](const QString &from, const QString &to) {
        // Only renames that start from a temporary copy are counted, and just one of them is
        // refused. Renames from other names reach renameOver() without moving the count.
        if (from.contains(u"tmp_"_s) && ++renames == failingRename)
            return false;
        return renameOver(from, to);
    });
    QString error;
    QVERIFY(!swap.replace(&error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(folderBytes(m_dir->path()), before);
    QVERIFY(loadDictionaryFiles(m_dir->path()).ok());
}

void TestDataFolderSwap::crashLeavesBackupsThatRecoveryPutsBack()
{
    const LoadResult before = loadDictionaryFiles(m_dir->path());
    stageNewSet();
    // The process dies after the first rename: a mixed set and the backups remain.
    DataFolderSwap swap(m_dir->path());
    int renames = 0;
    swap.setRenameOver([&](const QString &from, const QString &to) {
        if (++renames == 2)
            throw std::runtime_error("the process ends here");
        return renameOver(from, to);
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, swap.replace());
    // Proves that the folder really is broken here; otherwise the recovery below could pass with
    // nothing to repair.
    QVERIFY(!loadDictionaryFiles(m_dir->path()).ok());

    QVERIFY(recoverInterruptedReplacement(m_dir->path()));
    const LoadResult after = loadDictionaryFiles(m_dir->path());
    QVERIFY(after.ok());
    QCOMPARE(after.dictionary->storedChecksums, before.dictionary->storedChecksums);
    QVERIFY(!recoverInterruptedReplacement(m_dir->path())); // nothing left to do
}

QTEST_GUILESS_MAIN(TestDataFolderSwap)
#include "tst_datafolderswap.moc"
