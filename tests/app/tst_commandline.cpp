#include "dictfixture.h"
#include "fakedesktopservices.h"

#include "app/commandline.h"
#include "app/selectionfollower.h"
#include "app/sidepanel.h"
#include "app/tfrmtremvik.h"
#include "widgets/drawgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Side)

namespace {

// A selection that the test makes, as another program would.
class FakeSelection final : public TextSelectionSource {
public:
    QString selected;
    bool ours = false;
    int reads = 0;

    void select(const QString &text, bool byThisProgram = false)
    {
        selected = text;
        ours = byThisProgram;
        Q_EMIT changed();
    }
    QString text() const override
    {
        ++const_cast<FakeSelection *>(this)->reads;
        return selected;
    }
    bool ownedHere() const override { return ours; }
};

} // namespace

// The command line, the side a word goes to, the arguments a later start hands over and
// following the selection, on a window over a small dictionary.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void argumentsAreRead_data();
    void argumentsAreRead();
    void forwardedArgumentsReadTheSame();
    void wordGoesToTheSideThatKnowsIt_data();
    void wordGoesToTheSideThatKnowsIt();
    void hiddenSideIsShownForItsWord();
    void handedOverArgumentsShowTheWord();
    void selectedWordIsTakenOnlyWhenShort_data();
    void selectedWordIsTakenOnlyWhenShort();
    void selectionCommandLooksUpTheSelection();
    void followingShowsEachNewWordWithoutTheFocus();
    void nothingIsReadWhileFollowingIsOff();

private:
    QTemporaryDir m_dir;
    FakeDesktopServices *m_services = nullptr;
    TfrmTremvik *m_window = nullptr;
    FakeSelection *m_selection = nullptr;
};

void TestCommandLine::initTestCase()
{
    QDir(m_dir.path()).mkpath(u"nv"_s);
    std::vector<SourceRow> rows;
    for (const auto &[pl, eo] : {std::pair{u"pies"_s, u"hundo"_s},
                                 {u"kot"_s, u"kato"_s},
                                 {u"dom"_s, u"domo"_s},
                                 {u"radio"_s, u"radio"_s},
                                 {u"książka"_s, u"libro"_s},
                                 {u"pokój"_s, u"ĉambro"_s}})
        rows.push_back({pl, eo, {}, {}});
    fixture::writeDictionary(m_dir.filePath(u"nv"_s), buildDictionary(rows, u"Tremvik test"_s));
}

void TestCommandLine::init()
{
    m_services = new FakeDesktopServices;
    m_window = new TfrmTremvik(*m_services, m_dir.filePath(u"nv"_s));
    QVERIFY(m_window->isLoaded());
    m_selection = new FakeSelection;
    m_window->setSelectionSource(m_selection);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestCommandLine::cleanup()
{
    delete m_window;
    delete m_services;
    m_window = nullptr;
}

void TestCommandLine::argumentsAreRead_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("side"); // "", "pl" or "eo"
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("userData");
    using A = CommandLine::Action;
    QTest::newRow("nothing") << QStringList{} << int(A::Run) << QString() << u""_s << false
                             << false;
    QTest::newRow("word") << QStringList{u"kot"_s} << int(A::Run) << u"kot"_s << u""_s << false
                          << false;
    QTest::newRow("side after the word") << QStringList{u"hundo"_s, u"--side"_s, u"eo"_s}
                                         << int(A::Run) << u"hundo"_s << u"eo"_s << false << false;
    QTest::newRow("side with =") << QStringList{u"--side=pl"_s, u"kot"_s} << int(A::Run) << u"kot"_s
                                 << u"pl"_s << false << false;
    QTest::newRow("words are one text") << QStringList{u"w"_s, u"ogóle"_s} << int(A::Run)
                                        << u"w ogóle"_s << u""_s << false << false;
    QTest::newRow("-- ends the options") << QStringList{u"--"_s, u"--side"_s} << int(A::Run)
                                         << u"--side"_s << u""_s << false << false;
    QTest::newRow("menu entry") << QStringList{u"--user-data"_s} << int(A::Run) << QString()
                                << u""_s << false << true;
    QTest::newRow("selection") << QStringList{u"--selection"_s} << int(A::Run) << QString() << u""_s
                               << true << false;
    QTest::newRow("Qt's options are Qt's")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"kot"_s, u"-reverse"_s} << int(A::Run)
        << u"kot"_s << u""_s << false << false;
    QTest::newRow("help") << QStringList{u"kot"_s, u"--help"_s} << int(A::Help) << u"kot"_s << u""_s
                          << false << false;
    QTest::newRow("version") << QStringList{u"--version"_s} << int(A::Version) << QString() << u""_s
                             << false << false;
    QTest::newRow("side without its value")
        << QStringList{u"--side"_s} << int(A::UsageError) << QString() << u""_s << false << false;
    QTest::newRow("unknown side") << QStringList{u"--side"_s, u"de"_s, u"kot"_s}
                                  << int(A::UsageError) << QString() << u""_s << false << false;
    QTest::newRow("twice") << QStringList{u"--side"_s, u"pl"_s, u"--side"_s, u"eo"_s}
                           << int(A::UsageError) << QString() << u""_s << false << false;
    QTest::newRow("unknown option") << QStringList{u"--sid"_s, u"pl"_s} << int(A::UsageError)
                                    << QString() << u""_s << false << false;
    QTest::newRow("value where none is taken") << QStringList{u"--help=yes"_s} << int(A::UsageError)
                                               << QString() << u""_s << false << false;
    QTest::newRow("selection and a word")
        << QStringList{u"--selection"_s, u"kot"_s} << int(A::UsageError) << QString() << u""_s
        << false << false;
}

void TestCommandLine::argumentsAreRead()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, word);
    QFETCH(QString, side);
    QFETCH(bool, selection);
    QFETCH(bool, userData);
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(int(line.action), action);
    if (line.action == CommandLine::Action::UsageError) {
        QVERIFY(!line.error.isEmpty());
        return;
    }
    QCOMPARE(line.word, word);
    QCOMPARE(line.side.has_value(), !side.isEmpty());
    if (line.side)
        QCOMPARE(*line.side, side == u"pl"_s ? Side::pl : Side::eo);
    QCOMPARE(line.selection, selection);
    QCOMPARE(line.userData, userData);
}

void TestCommandLine::forwardedArgumentsReadTheSame()
{
    const QList<QStringList> cases{{u"--side"_s, u"eo"_s, u"--"_s, u"-x"_s},
                                   {u"--selection"_s, u"--user-data"_s},
                                   {u"dobry"_s, u"wieczór"_s}};
    for (const QStringList &arguments : cases) {
        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(int(line.action), int(CommandLine::Action::Run));
        const CommandLine again = parseCommandLine(line.forwarded());
        QCOMPARE(int(again.action), int(CommandLine::Action::Run));
        QCOMPARE(again.word, line.word);
        QCOMPARE(again.side, line.side);
        QCOMPARE(again.selection, line.selection);
        QVERIFY(!again.userData); // the window's folder is the running window's
    }
}

void TestCommandLine::wordGoesToTheSideThatKnowsIt_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Polish headword") << u"pies"_s << Side::pl << u"pies : hundo"_s;
    QTest::newRow("Esperanto headword") << u"hundo"_s << Side::eo << u"hundo : pies"_s;
    QTest::newRow("Esperanto form") << u"hundojn"_s << Side::eo << u"hundo : pies"_s;
    QTest::newRow("Polish offer") << u"ksiazka"_s << Side::pl << u"książka : libro"_s;
    QTest::newRow("headword on both sides: Polish") << u"radio"_s << Side::pl << u"radio : radio"_s;
    QTest::newRow("nowhere: Polish") << u"qqq"_s << Side::pl << QString();
    QTest::newRow("x-system on the Esperanto side")
        << u"cxambro"_s << Side::eo << u"ĉambro : pokój"_s;
}

void TestCommandLine::wordGoesToTheSideThatKnowsIt()
{
    QFETCH(QString, word);
    QFETCH(Side, side);
    QFETCH(QString, selected);
    QCOMPARE(m_window->showWord(word), side);
    QLineEdit *field = m_window->panel(side)->edtWord;
    QCOMPARE(field->text(), side == Side::eo && word == u"cxambro"_s ? u"ĉambro"_s : word);
    QVERIFY(field->hasFocus());
    QVERIFY(!field->hasSelectedText()); // the desktop's selection stays the other program's
    const DrawGrid *grid = m_window->grid(side);
    // A form lands on its headword, as F4 would select it.
    if (!selected.isEmpty())
        QCOMPARE(grid->rowText(grid->row()), selected);
}

void TestCommandLine::hiddenSideIsShownForItsWord()
{
    m_window->sbtplPolishClick(0); // the Polish dictionary only
    QCOMPARE(m_window->showWord(u"hundo"_s), Side::eo);
    QCOMPARE(m_window->viewMode(), 1);
    QVERIFY(m_window->pnleo->isVisible());
    m_window->sbtplPolishClick(2);
    QCOMPARE(m_window->showWord(u"kato"_s, Side::eo), Side::eo);
    QCOMPARE(m_window->viewMode(), 2); // its side is shown already
}

void TestCommandLine::handedOverArgumentsShowTheWord()
{
    m_window->takeArguments({u"--side"_s, u"eo"_s, u"--"_s, u"kato"_s});
    QCOMPARE(m_window->pnleo->edtWord->text(), u"kato"_s);
    QCOMPARE(m_window->grid(Side::eo)->rowText(m_window->grid(Side::eo)->row()), u"kato : kot"_s);
    // The same word again is looked up again, after the list was moved.
    m_window->grid(Side::eo)->setRow(0);
    m_window->takeArguments({u"--"_s, u"kato"_s});
    QCOMPARE(m_window->grid(Side::eo)->rowText(m_window->grid(Side::eo)->row()), u"kato : kot"_s);
    // Arguments it cannot read change nothing.
    m_window->takeArguments({u"--side"_s, u"xx"_s, u"pies"_s});
    QCOMPARE(m_window->pnlpl->edtWord->text(), QString());
}

void TestCommandLine::selectedWordIsTakenOnlyWhenShort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word"); // empty: nothing taken
    QTest::newRow("word") << u"hundojn"_s << u"hundojn"_s;
    QTest::newRow("blanks and a line break") << u"  pies\n"_s << u"pies"_s;
    QTest::newRow("punctuation around") << u"„psa”,"_s << u"psa"_s;
    QTest::newRow("hyphen inside") << u"(ping-pong)"_s << u"ping-pong"_s;
    QTest::newRow("three words") << u"w ogóle  nie"_s << u"w ogóle nie"_s;
    QTest::newRow("four words") << u"to jest zbyt długie"_s << QString();
    QTest::newRow("a line") << QString(61, u'a') << QString();
    QTest::newRow("punctuation only") << u" … "_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestCommandLine::selectedWordIsTakenOnlyWhenShort()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    const std::optional<QString> taken = selectedWord(text);
    QCOMPARE(taken.has_value(), !word.isEmpty());
    if (taken)
        QCOMPARE(*taken, word);
}

void TestCommandLine::selectionCommandLooksUpTheSelection()
{
    m_selection->selected = u"hundojn."_s;
    m_window->takeArguments({u"--selection"_s});
    QCOMPARE(m_window->pnleo->edtWord->text(), u"hundojn"_s);
    QCOMPARE(m_window->grid(Side::eo)->rowText(m_window->grid(Side::eo)->row()), u"hundo : pies"_s);
    // A long text is no word: the status line says so and the fields stay.
    m_selection->selected = u"Ala ma kota i psa"_s;
    m_window->showSelection();
    QCOMPARE(m_window->pnleo->edtWord->text(), u"hundojn"_s);
    QVERIFY(m_window->statusText().contains(u"Nie zaznaczono słowa"_s));
}

void TestCommandLine::followingShowsEachNewWordWithoutTheFocus()
{
    m_window->pnlpl->edtPhrase->setFocus();
    QTest::keyClick(m_window, Qt::Key_F8);
    QVERIFY(m_window->followsSelection());
    QVERIFY(m_window->lblFollow->isVisible());
    for (const auto &[text, side, field] : {std::tuple{u"pies"_s, Side::pl, u"pies"_s},
                                            {u" hundojn,"_s, Side::eo, u"hundojn"_s},
                                            {u"kot"_s, Side::pl, u"kot"_s}}) {
        m_selection->select(text);
        QTRY_COMPARE(m_window->panel(side)->edtWord->text(), field);
        QVERIFY(m_window->pnlpl->edtPhrase->hasFocus()); // the keyboard stays where it was
        if (side == Side::eo)
            QCOMPARE(m_window->grid(Side::eo)->rowText(m_window->grid(Side::eo)->row()),
                     u"hundo : pies"_s);
    }
    QCOMPARE(m_window->grid(Side::pl)->rowText(m_window->grid(Side::pl)->row()), u"kot : kato"_s);
    // A word selected in the window itself, or the same text again, is not looked up.
    m_selection->select(u"dom"_s, true);
    m_selection->select(u"kot"_s);
    QTest::qWait(SelectionFollower::SettleMs * 2);
    QCOMPARE(m_window->pnlpl->edtWord->text(), u"kot"_s);
    // Selecting while dragging: only the text it rests on is looked up.
    QSignalSpy changes(m_window->pnlpl->edtWord, &QLineEdit::textChanged);
    for (const QString &growing : {u"d"_s, u"do"_s, u"dom"_s})
        m_selection->select(growing);
    QTRY_COMPARE(m_window->pnlpl->edtWord->text(), u"dom"_s);
    QCOMPARE(changes.size(), 1);
    QTest::keyClick(m_window, Qt::Key_F8);
    QVERIFY(!m_window->followsSelection());
    QVERIFY(!m_window->lblFollow->isVisible());
}

void TestCommandLine::nothingIsReadWhileFollowingIsOff()
{
    m_selection->reads = 0;
    for (const QString &text : {u"pies"_s, u"hundo"_s})
        m_selection->select(text);
    QTest::qWait(SelectionFollower::SettleMs * 2);
    QCOMPARE(m_selection->reads, 0);
    QCOMPARE(m_window->pnlpl->edtWord->text(), QString());
    QCOMPARE(m_window->pnleo->edtWord->text(), QString());
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
