#include "dictfixture.h"

#include "datafolder/userdatafolder.h"
#include "dict/loader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The per-user copy of the installed dictionary: made once, kept when it is the user's,
// replaced only when it is still the untouched copy of an older package.
class TestUserDataFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decisions_data();
    void decisions();
};

namespace {

Dictionary dictionaryOf(const QString &word, const QString &id)
{
    return buildDictionary({{word, word + u"o"_s, {}, {}}}, id);
}

void writeFolder(const QString &folder, const Dictionary &dict)
{
    QDir().mkpath(folder);
    fixture::writeDictionary(folder, dict);
}

} // namespace

void TestUserDataFolder::decisions_data()
{
    QTest::addColumn<QString>("before");    // the user's copy: none, package1, server, damaged
    QTest::addColumn<QString>("installed"); // package1, package2 or none
    QTest::addColumn<int>("outcome");       // a UserDataOutcome, or -1 for a failure
    QTest::addColumn<QString>("after");     // what the user's copy holds then
    QTest::newRow("first start") << u"none"_s << u"package1"_s << int(UserDataOutcome::Seeded)
                                 << u"package1"_s;
    QTest::newRow("next start") << u"package1"_s << u"package1"_s << int(UserDataOutcome::Kept)
                                << u"package1"_s;
    QTest::newRow("new package, copy untouched")
        << u"package1"_s << u"package2"_s << int(UserDataOutcome::Upgraded) << u"package2"_s;
    QTest::newRow("new package, copy updated from the server")
        << u"server"_s << u"package2"_s << int(UserDataOutcome::Kept) << u"server"_s;
    QTest::newRow("new package, copy damaged")
        << u"damaged"_s << u"package2"_s << int(UserDataOutcome::Kept) << u"damaged"_s;
    QTest::newRow("nothing installed") << u"none"_s << u"none"_s << -1 << u"none"_s;
}

void TestUserDataFolder::decisions()
{
    QFETCH(QString, before);
    QFETCH(QString, installed);
    QFETCH(int, outcome);
    QFETCH(QString, after);
    QTemporaryDir root;
    const QMap<QString, Dictionary> sets{
        {u"package1"_s, dictionaryOf(u"dom"_s, u"Tremvik 3.0"_s)},
        {u"package2"_s, dictionaryOf(u"kot"_s, u"Tremvik 3.0"_s)},
        {u"server"_s, dictionaryOf(u"pies"_s, u"Tremvik 3.0"_s)},
    };
    const QString user = root.filePath(u"user"_s);
    const QString nv = user + u"/nv"_s;
    const QString package1 = root.filePath(u"package1"_s);
    writeFolder(package1, sets[u"package1"_s]);
    if (before != u"none") {
        // As the first start left it, then changed as the row says.
        QCOMPARE(*prepareUserDataFolder(user, package1), UserDataOutcome::Seeded);
        if (before == u"server")
            fixture::writeDictionary(nv, sets[u"server"_s]);
        if (before == u"damaged")
            fixture::writeFile(nv + u"/dpl.txt"_s, "zepsute\n");
    }
    const QByteArray userBefore = QFileInfo::exists(nv) ? fixture::folderBytes(nv) : QByteArray();
    QString installedFolder;
    if (installed != u"none") {
        installedFolder = root.filePath(installed);
        writeFolder(installedFolder, sets[installed]);
    }

    const Result<UserDataOutcome> prepared = prepareUserDataFolder(user, installedFolder);
    QCOMPARE(prepared ? int(*prepared) : -1, outcome);
    if (after == u"none") {
        QVERIFY(!QFileInfo::exists(nv));
        QVERIFY(!prepared.error().isEmpty());
    } else if (after == u"damaged") {
        QCOMPARE(fixture::folderBytes(nv), userBefore);
    } else {
        QCOMPARE(fixture::folderBytes(nv), fixture::folderBytes(serializeDictionary(sets[after])));
        QVERIFY(loadDictionaryFiles(nv).ok());
    }
    // Nothing but the copy, its record and the copy's lock file.
    QStringList expected{u"installed-tcrc.bin"_s, u"nv"_s, u"nv.lock"_s};
    if (after == u"none")
        expected = {};
    QCOMPARE(QDir(user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), expected);
}

QTEST_GUILESS_MAIN(TestUserDataFolder)
#include "tst_userdatafolder.moc"
