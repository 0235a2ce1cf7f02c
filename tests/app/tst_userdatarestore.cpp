#include "dictfixture.h"
#include "fakedesktopservices.h"

#include "app/userdatarestore.h"
#include "dict/loader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A damaged per-user copy restored from the installed dictionary on the user's word: the
// damaged files are kept under a dated name, never deleted.
class TestUserDataRestore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void acceptedRestoreKeepsTheDamagedCopy();
    void declinedRestoreChangesNothing();
    void nothingIsOfferedWithoutAGoodInstalledCopy_data();
    void nothingIsOfferedWithoutAGoodInstalledCopy();
    void datedNamesNeverCollide();

private:
    QString user() const { return m_dir->filePath(u"user"_s); }
    QString installed() const { return m_dir->filePath(u"installed/nv"_s); }
    QString nv() const { return m_dir->filePath(u"user/nv"_s); }

    QTemporaryDir *m_dir = nullptr;
    FakeDesktopServices m_services;
    QByteArray m_damaged;
    const QDateTime m_when{QDate(2027, 1, 4), QTime(21, 30, 5)};
};

void TestUserDataRestore::init()
{
    m_services = FakeDesktopServices();
    m_dir = new QTemporaryDir;
    QDir().mkpath(installed());
    QDir().mkpath(nv());
    fixture::writeDictionary(installed(), fixture::sampleDictionary());
    fixture::writeDictionary(nv(), fixture::sampleDictionary());
    QFile dpl(nv() + u"/dpl.txt"_s);
    QVERIFY(dpl.open(QIODevice::Append));
    dpl.write("zepsute\n");
    dpl.close();
    QVERIFY(!loadDictionaryFiles(nv()).ok());
    m_damaged = fixture::folderBytes(nv());
}

void TestUserDataRestore::cleanup()
{
    delete m_dir;
}

void TestUserDataRestore::acceptedRestoreKeepsTheDamagedCopy()
{
    m_services.nextAnswer = true;
    QVERIFY(offerUserDataRestore(m_services, user(), installed(), Side::eo, m_when));
    QCOMPARE(m_services.questions.size(), 1);
    QCOMPARE(m_services.questions[0].language, Side::eo);
    QCOMPARE(m_services.questions[0].title, u"Difektitaj vortaroj"_s);
    QVERIFY(m_services.questions[0].text.contains(u"nv-damaged-2027-01-04-213005"_s));
    QVERIFY(m_services.messages.isEmpty());
    const QString kept = m_dir->filePath(u"user/nv-damaged-2027-01-04-213005"_s);
    QCOMPARE(fixture::folderBytes(kept), m_damaged);
    QVERIFY(loadDictionaryFiles(nv()).ok());
    QCOMPARE(fixture::folderBytes(nv()), fixture::folderBytes(installed()));
}

void TestUserDataRestore::declinedRestoreChangesNothing()
{
    m_services.nextAnswer = false;
    QVERIFY(!offerUserDataRestore(m_services, user(), installed(), Side::pl, m_when));
    QCOMPARE(m_services.questions.size(), 1);
    QCOMPARE(m_services.questions[0].title, u"Uszkodzone słowniki"_s);
    QCOMPARE(fixture::folderBytes(nv()), m_damaged);
    QCOMPARE(QDir(user()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{u"nv"_s});
}

void TestUserDataRestore::nothingIsOfferedWithoutAGoodInstalledCopy_data()
{
    QTest::addColumn<bool>("installedThere");
    QTest::newRow("no installed dictionary") << false;
    QTest::newRow("installed one damaged too") << true;
}

void TestUserDataRestore::nothingIsOfferedWithoutAGoodInstalledCopy()
{
    QFETCH(bool, installedThere);
    if (installedThere)
        fixture::writeFile(installed() + u"/tcrc.bin"_s, QByteArray(24, '\0'));
    m_services.nextAnswer = true;
    QVERIFY(!offerUserDataRestore(m_services, user(), installedThere ? installed() : QString(),
                                  Side::pl, m_when));
    QVERIFY(m_services.questions.isEmpty());
    QCOMPARE(fixture::folderBytes(nv()), m_damaged);
}

void TestUserDataRestore::datedNamesNeverCollide()
{
    QDir(user()).mkdir(u"nv-damaged-2027-01-04-213005"_s);
    QDir(user()).mkdir(u"nv-damaged-2027-01-04-213005-2"_s);
    QCOMPARE(damagedCopyName(user(), m_when), u"nv-damaged-2027-01-04-213005-3"_s);
    m_services.nextAnswer = true;
    QVERIFY(offerUserDataRestore(m_services, user(), installed(), Side::pl, m_when));
    QCOMPARE(fixture::folderBytes(m_dir->filePath(u"user/nv-damaged-2027-01-04-213005-3"_s)),
             m_damaged);
}

QTEST_GUILESS_MAIN(TestUserDataRestore)
#include "tst_userdatarestore.moc"
