#include "dictfixture.h"
#include "fakedesktopservices.h"

#include "app/headwordspeaker.h"
#include "app/inflectionwindow.h"
#include "app/sidepanel.h"
#include "app/tfrmtremvik.h"
#include "compiler/dictionarybuilder.h"
#include "widgets/drawgrid.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// F6 and F7 on the selected row, from the list and the headword field: the inflection
// table in a window of the side's language, and the headword spoken by espeak-ng (here a
// stand-in that writes down its arguments, one a line).
class TestWordTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void f6ShowsTheSelectedHeadwordsTable_data();
    void f6ShowsTheSelectedHeadwordsTable();
    void aPhraseHasNoTable();
    void f7SpeaksTheHeadwordAsOneArgument_data();
    void f7SpeaksTheHeadwordAsOneArgument();
    void missingEspeakIsNamedInTheSidesLanguage();
    void entryBoxLeadsToTheTableAndTheSound();

private:
    // Selects the headword on its side's list.
    void select(Side side, const QString &headword);
    QStringList spokenArguments();

    QTemporaryDir m_dir;
    QByteArray m_path;
    FakeDesktopServices *m_services = nullptr;
    TfrmTremvik *m_window = nullptr;
};

void TestWordTools::initTestCase()
{
    QDir(m_dir.path()).mkpath(u"nv"_s);
    QDir(m_dir.path()).mkpath(u"bin"_s);
    QDir(m_dir.path()).mkpath(u"empty"_s);
    std::vector<SourceRow> rows;
    for (const auto &[pl, eo] : {std::pair{u"pies"_s, u"hundo"_s},
                                 {u"iść"_s, u"iri"_s},
                                 {u"w ogóle"_s, u"entute"_s},
                                 {u"dom"_s, u"-ej-"_s}})
        rows.push_back({pl, eo, {}, {}});
    fixture::writeDictionary(m_dir.filePath(u"nv"_s), buildDictionary(rows, u"words"_s));
    // The stand-in writes its arguments, one a line, where ESPEAK_LOG says.
    QFile fake(m_dir.filePath(u"bin/espeak-ng"_s));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$ESPEAK_LOG\"\n");
    fake.close();
    QVERIFY(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_path = qgetenv("PATH");
    qputenv("ESPEAK_LOG", QFile::encodeName(m_dir.filePath(u"spoken.txt"_s)));
}

void TestWordTools::init()
{
    qputenv("PATH", QFile::encodeName(m_dir.filePath(u"bin"_s)) + ':' + m_path);
    QFile::remove(m_dir.filePath(u"spoken.txt"_s));
    m_services = new FakeDesktopServices;
    m_window = new TfrmTremvik(*m_services, m_dir.filePath(u"nv"_s));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestWordTools::cleanup()
{
    delete m_window;
    delete m_services;
    qputenv("PATH", m_path);
}

void TestWordTools::select(Side side, const QString &headword)
{
    DrawGrid *grid = m_window->grid(side);
    for (qsizetype row = 0; row < m_window->dictionary()->entryCount(side); ++row) {
        if (m_window->dictionary()->headword(side, row) == headword) {
            grid->setRow(int(row));
            return;
        }
    }
    QFAIL(qPrintable(u"no headword "_s + headword));
}

QStringList TestWordTools::spokenArguments()
{
    if (!m_window->headwordSpeaker()->waitForFinished(5000))
        return {u"(still speaking)"_s};
    QFile log(m_dir.filePath(u"spoken.txt"_s));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void TestWordTools::f6ShowsTheSelectedHeadwordsTable_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("headword");
    QTest::addColumn<bool>("fromField");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shown");
    const QStringList pies{u"rzeczownik, rodzaj męskozwierzęcy"_s, u"M."_s, u"lp."_s, u"psem"_s,
                           u"psami"_s};
    const QStringList isc{u"Czas przeszły"_s, u"szedłem"_s, u"pójść"_s};
    const QStringList hundo{u"substantivo"_s, u"akuzativo"_s, u"multenombro"_s, u"hundojn"_s};
    QTest::newRow("pies, list") << Side::pl << u"pies"_s << false << u"Odmiana: pies"_s << pies;
    QTest::newRow("iść, field") << Side::pl << u"iść"_s << true << u"Odmiana: iść"_s << isc;
    QTest::newRow("hundo, list") << Side::eo << u"hundo"_s << false << u"Formoj: hundo"_s << hundo;
    QTest::newRow("hundo, field") << Side::eo << u"hundo"_s << true << u"Formoj: hundo"_s << hundo;
}

void TestWordTools::f6ShowsTheSelectedHeadwordsTable()
{
    QFETCH(Side, side);
    QFETCH(QString, headword);
    QFETCH(bool, fromField);
    QFETCH(QString, title);
    QFETCH(QStringList, shown);
    select(side, headword);
    QWidget *target =
        fromField ? static_cast<QWidget *>(m_window->panel(side)->edtWord) : m_window->grid(side);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_F6);
    InflectionWindow *window = m_window->inflectionWindow(side);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), title);
    for (const QString &text : shown)
        QVERIFY2(window->text().contains(text), qPrintable(text + u" in " + window->text()));
    QVERIFY(!m_window->inflectionWindow(otherSide(side)));
    QVERIFY(m_services->messages.isEmpty());
}

void TestWordTools::aPhraseHasNoTable()
{
    select(Side::pl, u"w ogóle"_s);
    m_window->grid(Side::pl)->setFocus();
    QTest::keyClick(m_window->grid(Side::pl), Qt::Key_F6);
    const QString text = m_window->inflectionWindow(Side::pl)->text();
    QVERIFY2(text.contains(u"Brak tabeli odmiany"_s), qPrintable(text));
}

void TestWordTools::f7SpeaksTheHeadwordAsOneArgument_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("headword");
    QTest::addColumn<bool>("fromField");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("pies") << Side::pl << u"pies"_s << false
                          << QStringList{u"-v"_s, u"pl"_s, u"--"_s, u"pies"_s};
    // Two words stay one argument; no shell splits them.
    QTest::newRow("w ogóle, field")
        << Side::pl << u"w ogóle"_s << true << QStringList{u"-v"_s, u"pl"_s, u"--"_s, u"w ogóle"_s};
    QTest::newRow("hundo") << Side::eo << u"hundo"_s << false
                           << QStringList{u"-v"_s, u"eo"_s, u"--"_s, u"hundo"_s};
    // An affix is a word, not an option.
    QTest::newRow("-ej-") << Side::eo << u"-ej-"_s << false
                          << QStringList{u"-v"_s, u"eo"_s, u"--"_s, u"-ej-"_s};
}

void TestWordTools::f7SpeaksTheHeadwordAsOneArgument()
{
    QFETCH(Side, side);
    QFETCH(QString, headword);
    QFETCH(bool, fromField);
    QFETCH(QStringList, arguments);
    select(side, headword);
    QWidget *target =
        fromField ? static_cast<QWidget *>(m_window->panel(side)->edtWord) : m_window->grid(side);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_F7);
    QTRY_COMPARE(spokenArguments(), arguments);
    QVERIFY(m_services->messages.isEmpty());
}

void TestWordTools::missingEspeakIsNamedInTheSidesLanguage()
{
    qputenv("PATH", QFile::encodeName(m_dir.filePath(u"empty"_s)));
    for (const Side side : {Side::pl, Side::eo}) {
        m_services->messages.clear();
        select(side, side == Side::pl ? u"pies"_s : u"hundo"_s);
        m_window->grid(side)->setFocus();
        QTest::keyClick(m_window->grid(side), Qt::Key_F7);
        QTRY_COMPARE(m_services->messages.size(), 1);
        QCOMPARE(m_services->messages[0].text, HeadwordSpeaker::missingMessage(side));
        QCOMPARE(m_services->messages[0].language, side);
        QVERIFY(m_services->messages[0].text.contains(u"espeak-ng"_s));
    }
}

void TestWordTools::entryBoxLeadsToTheTableAndTheSound()
{
    select(Side::eo, u"hundo"_s);
    m_services->nextAction = -1; // OK: nothing more
    m_window->dgdplDblClick(Side::eo);
    QCOMPARE(m_services->messageActions.size(), 1);
    QCOMPARE(m_services->messageActions[0], (QStringList{u"Formoj (F6)"_s, u"Prononco (F7)"_s}));
    QVERIFY(!m_window->inflectionWindow(Side::eo));

    m_services->nextAction = 0;
    m_window->dgdplDblClick(Side::eo);
    QVERIFY(m_window->inflectionWindow(Side::eo));
    QVERIFY(m_window->inflectionWindow(Side::eo)->text().contains(u"hundojn"_s));

    select(Side::pl, u"pies"_s);
    m_services->nextAction = 1;
    m_window->dgdplDblClick(Side::pl);
    QCOMPARE(m_services->messageActions.last(), (QStringList{u"Odmiana (F6)"_s, u"Wymowa (F7)"_s}));
    QTRY_COMPARE(spokenArguments(), (QStringList{u"-v"_s, u"pl"_s, u"--"_s, u"pies"_s}));
}

QTEST_MAIN(TestWordTools)
#include "tst_wordtools.moc"
