#include "fakedesktopservices.h"
#include "testhttpsserver.h"
#include "updatefixture.h"

#include "app/sidepanel.h"
#include "app/tfrmtremvik.h"
#include "compiler/generator.h"
#include "update/httpsclient.h"
#include "update/updatesettings.h"
#include "widgets/drawgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace updatefixture;

// The update buttons and the letter button on the real window.
class TestUpdateWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newDictionariesReloadAndResetGrids();
    void currentDictionariesKeepGrids();
    void failureLeavesTheWindowWorking();
    void noUpdateDuringAllCommand();
    void letterOpensMail();
    void letterWithoutMailProgramNamesTheAddress_data();
    void letterWithoutMailProgramNamesTheAddress();
    void newVersionQuestionSpeaksTheSidesLanguage_data();
    void newVersionQuestionSpeaksTheSidesLanguage();

private:
    QString serverNv() const { return m_server.root + u"/esp/util/tremvik/nv"_s; }

    QTemporaryDir m_certDir;
    TestCertificates m_certs;
    TestHttpsServer m_server;
    std::unique_ptr<QTemporaryDir> m_local;
    std::unique_ptr<QTemporaryDir> m_root;
    FakeDesktopServices *m_services = nullptr;
    TfrmTremvik *m_window = nullptr;
};

void TestUpdateWindow::initTestCase()
{
    m_certs = TestCertificates::make(m_certDir.path(), u"window"_s);
    QVERIFY(!m_certs.authority.isNull());
    QVERIFY(m_server.start(m_certs));
}

void TestUpdateWindow::init()
{
    m_local = std::make_unique<QTemporaryDir>();
    m_root = std::make_unique<QTemporaryDir>();
    m_server.root = m_root->path();
    m_server.requests.clear();
    QDir().mkpath(serverNv());
    fixture::writeDictionary(m_local->path(), localDictionary());
    fixture::writeDictionary(serverNv(), localDictionary());
    m_services = new FakeDesktopServices;
    m_window = new TfrmTremvik(*m_services, m_local->path());
    m_window->setServerBase(u"https://localhost:%1/esp/util/tremvik/"_s.arg(m_server.port()));
    m_window->setAuthorMail(u"autor@localhost"_s); // the build's example address is refused
    m_window->httpsClient()->setTrustedAuthorities({m_certs.authority});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestUpdateWindow::cleanup()
{
    delete m_window;
    delete m_services;
}

void TestUpdateWindow::newDictionariesReloadAndResetGrids()
{
    fixture::writeDictionary(serverNv(),
                             withChangedEsperantoLine(localDictionary(), u"kato"_s, u"katino"_s));
    m_window->pnlpl->dgd->setRow(3);
    m_window->pnleo->dgd->setRow(2);
    m_window->pnleo->sbtInternet->click();
    QCOMPARE(m_window->pnlpl->lblInternet->text(), u"Nowe słowniki"_s);
    QCOMPARE(m_window->pnleo->lblInternet->text(), u"Novaj vortaroj"_s);
    QCOMPARE(m_window->pnlpl->dgd->row(), 0);
    QCOMPARE(m_window->pnleo->dgd->row(), 0);
    QVERIFY(m_window->dictionary()->eoLines.joinedText().contains(u"katino"));
    QVERIFY(m_window->pnlpl->sbtInternet->isEnabled() && m_window->pnleo->sbtInternet->isEnabled());
    QVERIFY(m_services->exitCodes.isEmpty());
}

void TestUpdateWindow::currentDictionariesKeepGrids()
{
    m_window->pnlpl->dgd->setRow(3);
    m_window->pnlpl->sbtInternet->click();
    QCOMPARE(m_window->pnlpl->lblInternet->text(), u"Aktualne"_s);
    QCOMPARE(m_window->pnleo->lblInternet->text(), u"Aktualaj"_s);
    QCOMPARE(m_window->pnlpl->dgd->row(), 3);
}

void TestUpdateWindow::failureLeavesTheWindowWorking()
{
    m_server.failing.insert(u"/esp/util/tremvik/nv/program_id.txt"_s);
    m_window->pnlpl->sbtInternet->click();
    QCOMPARE(m_window->pnlpl->lblInternet->text(), u"Błąd!!!"_s);
    QCOMPARE(m_window->pnleo->lblInternet->text(), u"Eraro!!!"_s);
    m_server.failing.clear();
    QVERIFY(m_window->isLoaded());
    QVERIFY(m_services->exitCodes.isEmpty());
}

void TestUpdateWindow::noUpdateDuringAllCommand()
{
    delete m_window;
    fixture::writeDictionary(m_local->path(),
                             buildDictionary(generateSourceRows(20000, 3), u"big"_s));
    m_window = new TfrmTremvik(*m_services, m_local->path());
    m_window->setServerBase(u"https://localhost:%1/esp/util/tremvik/"_s.arg(m_server.port()));
    m_window->setAuthorMail(u"autor@localhost"_s); // the build's example address is refused
    m_window->httpsClient()->setTrustedAuthorities({m_certs.authority});
    bool tried = false;
    connect(m_window, &TfrmTremvik::allMatchesProgress, this, [&](int) {
        if (!tried) {
            tried = true;
            m_window->pnlpl->sbtInternet->click();
        }
    });
    m_window->pnlpl->edtPhrase->setText(u":"_s);
    m_window->sbtplAllMouseDown(Side::pl, Qt::LeftButton, {}, 0, 0);
    QVERIFY(tried);
    QVERIFY(m_server.requests.isEmpty());
    QCOMPARE(m_window->pnlpl->lblInternet->text(), u"..."_s);
}

void TestUpdateWindow::letterOpensMail()
{
    m_window->pnleo->sbtLetter->click();
    QCOMPARE(m_services->openedUrls.size(), 1);
    QVERIFY(m_services->openedUrls[0].startsWith(u"mailto:"_s));
    QVERIFY(m_services->openedUrls[0].endsWith(u" ?Subject=Tremvik3"_s));
}

void TestUpdateWindow::letterWithoutMailProgramNamesTheAddress_data()
{
    QTest::addColumn<bool>("polish");
    QTest::addColumn<QString>("title");
    QTest::newRow("pl") << true << u"List do autora"_s;
    QTest::newRow("eo") << false << u"Letero al aŭtoro"_s;
}

void TestUpdateWindow::letterWithoutMailProgramNamesTheAddress()
{
    QFETCH(bool, polish);
    QFETCH(QString, title);
    m_window->pnleo->sbtLetter->click(); // a program takes it: nothing to say
    QVERIFY(m_services->messages.isEmpty());
    m_services->noProgramForUrls = true;
    (polish ? m_window->pnlpl : m_window->pnleo)->sbtLetter->click();
    QCOMPARE(m_services->messages.size(), 1);
    const FakeDesktopServices::Message &box = m_services->messages[0];
    QCOMPARE(box.title, title);
    QCOMPARE(box.language, polish ? Side::pl : Side::eo);
    QVERIFY(box.text.endsWith(u"\n\nautor@localhost"_s));
}

void TestUpdateWindow::newVersionQuestionSpeaksTheSidesLanguage_data()
{
    QTest::addColumn<bool>("polish");
    QTest::newRow("pl") << true;
    QTest::newRow("eo") << false;
}

// The question's buttons follow its language (makeMessageBox gives them their texts).
void TestUpdateWindow::newVersionQuestionSpeaksTheSidesLanguage()
{
    QFETCH(bool, polish);
    fixture::writeDictionary(serverNv(), buildDictionary(fixture::sampleRows(), u"Tremvik 3.1"_s));
    (polish ? m_window->pnlpl : m_window->pnleo)->sbtInternet->click();
    QCOMPARE(m_services->questions.size(), 1);
    QCOMPARE(m_services->questions[0].language, polish ? Side::pl : Side::eo);
    QCOMPARE(m_services->questions[0].title,
             polish ? u"Pobranie nowych słowników"_s : u"Elŝuto de novaj vortaroj"_s);
}

QTEST_MAIN(TestUpdateWindow)
#include "tst_updatewindow.moc"
