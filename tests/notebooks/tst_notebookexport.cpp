#include "notebooks/notebookexport.h"
#include "notebooks/tfrmnotebook.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// A notebook kept on request: its lines as a text file and its entries as Anki's cards,
// written only where the user chose.
class TestNotebookExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesAreSplitIntoEntries_data();
    void linesAreSplitIntoEntries();
    void cardsAreTabSeparated();
    void textFileHoldsTheLines();
    void saveWritesWhereTheUserChose();
    void nothingIsWrittenWhenCancelled();
    void failedWriteIsTold();
};

void TestNotebookExport::linesAreSplitIntoEntries_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("comment");
    QTest::newRow("entry") << u"pies : hundo"_s << u"pies"_s << u"hundo"_s << QString();
    QTest::newRow("with comment") << u"kochać : ami (P U)"_s << u"kochać"_s << u"ami"_s << u"P U"_s;
    QTest::newRow("parenthesis inside the comment")
        << u"zamek : seruro (w drzwiach (i bramach))"_s << u"zamek"_s << u"seruro"_s
        << u"w drzwiach (i bramach)"_s;
    QTest::newRow("headword with a parenthesis")
        << u"zamek (budowla) : kastelo (archit.)"_s << u"zamek (budowla)"_s << u"kastelo"_s
        << u"archit."_s;
    QTest::newRow("a parenthesis that does not close the line")
        << u"a : b (c) d"_s << u"a"_s << u"b (c) d"_s << QString();
    QTest::newRow("typed by the user")
        << u"  moja notatka "_s << u"moja notatka"_s << QString() << QString();
}

void TestNotebookExport::linesAreSplitIntoEntries()
{
    QFETCH(QString, line);
    QFETCH(QString, headword);
    QFETCH(QString, translation);
    QFETCH(QString, comment);
    QCOMPARE(notebookEntry(line), (NotebookEntry{headword, translation, comment}));
}

void TestNotebookExport::cardsAreTabSeparated()
{
    const QString text = u"pies : hundo\r\n\nkochać : ami (P U)\n„cytat\" : x\ttab\n"_s;
    QCOMPARE(QString::fromUtf8(ankiCards(text)),
             u"#separator:tab\n#html:false\n#columns:headword\ttranslation\tcomment\n"
             u"pies\thundo\t\n"
             u"kochać\tami\tP U\n"
             u"\"„cytat\"\"\"\tx tab\t\n"_s);
    QCOMPARE(ankiCards(QString()).count('\n'), 3); // the header alone
}

void TestNotebookExport::textFileHoldsTheLines()
{
#ifdef Q_OS_WIN
    const QByteArray end = QByteArrayLiteral("\r\n");
#else
    const QByteArray end = QByteArrayLiteral("\n");
#endif
    QCOMPARE(notebookTextFile(u"żaba : rano (zool.)\r\nb"_s),
             u"żaba : rano (zool.)"_s.toUtf8() + end + "b" + end);
    QCOMPARE(notebookTextFile(u"a\n\n"_s), "a" + end + end); // the notebook's 2 lines
    QCOMPARE(notebookTextFile(QString()), QByteArray());
}

void TestNotebookExport::saveWritesWhereTheUserChose()
{
    QTemporaryDir dir;
    TfrmNotebook notebook(Side::eo);
    notebook.appendLines({u"hundo : pies"_s, u"ami : kochać (P U)"_s});
    QStringList asked;
    QString answer;
    notebook.setFileChooser(
        [&](QWidget *, const QString &title, const QString &suggested, const QString &) {
            asked << title << suggested;
            return answer;
        });
    answer = dir.filePath(u"vortoj.txt"_s);
    notebook.sbtSave->click();
    QCOMPARE(asked.value(0), notebook.sbtSave->toolTip());
    QVERIFY(asked.value(1).endsWith(u"noticlibro.txt"_s));
    QFile saved(answer);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()).remove(u'\r'),
             u"hundo : pies\nami : kochać (P U)\n"_s);
    QVERIFY(notebook.stripText().contains(u"vortoj.txt"_s));
    QVERIFY(notebook.stripText().startsWith(u" Konservita (linioj: 2)"_s));

    answer = dir.filePath(u"kartoj.tsv"_s);
    notebook.sbtExport->click();
    QFile cards(answer);
    QVERIFY(cards.open(QIODevice::ReadOnly));
    QCOMPARE(cards.readAll().split('\n').mid(3),
             (QByteArrayList{"hundo\tpies\t", u"ami\tkochać\tP U"_s.toUtf8(), ""}));
    QVERIFY(notebook.stripText().startsWith(u" Konservita (linioj: 2)"_s));
    QCOMPARE(notebook.text(), u"hundo : pies\nami : kochać (P U)"_s); // the text stays
}

void TestNotebookExport::nothingIsWrittenWhenCancelled()
{
    QTemporaryDir dir;
    TfrmNotebook notebook(Side::pl);
    notebook.appendLine(u"pies : hundo"_s);
    const QString strip = notebook.stripText();
    int asked = 0;
    notebook.setFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
        ++asked;
        return QString();
    });
    notebook.sbtSave->click();
    notebook.sbtExport->click();
    QCOMPARE(asked, 2);
    QCOMPARE(notebook.stripText(), strip);
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestNotebookExport::failedWriteIsTold()
{
    QTemporaryDir dir;
    TfrmNotebook notebook(Side::pl);
    notebook.appendLine(u"pies : hundo"_s);
    // A folder that is not there: nothing can be written, and nothing is made.
    const QString target = dir.filePath(u"brak/notatnik.txt"_s);
    notebook.setFileChooser(
        [&](QWidget *, const QString &, const QString &, const QString &) { return target; });
    notebook.sbtSave->click();
    QVERIFY2(notebook.stripText().startsWith(u" Nie zapisano: "_s),
             qPrintable(notebook.stripText()));
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_MAIN(TestNotebookExport)
#include "tst_notebookexport.moc"
