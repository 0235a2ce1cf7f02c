#include "compiler/dictionarybuilder.h"
#include "lookup/counterpart.h"
#include "lookup/entrybox.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCounterpart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstInTableOrder();
    void sameTextOtherLineDoesNotMatch();
    void entryBox_data();
    void entryBox();
};

void TestCounterpart::firstInTableOrder()
{
    // "klucz" translates to "ŝlosilo", which heads two Esperanto entries (in the order of
    // their rows); the first in table order wins even though the second translates back
    // to "klucz".
    const Dictionary d = buildDictionary({{u"klawisz"_s, u"ŝlosilo"_s, {}, {}},
                                          {u"klucz"_s, u"ŝlosilo"_s, {}, {}},
                                          {u"dom"_s, u"domo"_s, {}, {}}},
                                         u"id"_s);
    QCOMPARE(d.headword(Side::pl, 2), u"klucz");
    QCOMPARE(d.headword(Side::eo, 1), u"ŝlosilo");
    QCOMPARE(d.translation(Side::eo, 1), u"klawisz");
    QCOMPARE(counterpartRow(d, Side::pl, 2), 1);
    QCOMPARE(counterpartRow(d, Side::eo, 0), 0); // domo -> dom
    QCOMPARE(counterpartRow(d, Side::eo, 2), 2); // ŝlosilo : klucz -> klucz
}

void TestCounterpart::sameTextOtherLineDoesNotMatch()
{
    Dictionary d = buildDictionary({{u"dom"_s, u"domo"_s, {}, {}}}, u"id"_s);
    // A Polish entry whose translation is a line no Esperanto entry has as headword.
    d.eoLines.append(u"domo");
    d.plEntries[0].trans = qint32(d.eoLines.count() - 1);
    QCOMPARE(counterpartRow(d, Side::pl, 0), -1);
}

void TestCounterpart::entryBox_data()
{
    QTest::addColumn<QString>("polish");
    QTest::addColumn<QString>("esperanto");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("plText");
    QTest::addColumn<QString>("eoText");
    QTest::newRow("no comment") << u"dom"_s << u"domo"_s << QString() << u"dom : domo"_s
                                << u"domo : dom"_s;
    QTest::newRow("comment on its own line")
        << u"żaba"_s << u"rano"_s << u"zool."_s << u"żaba : rano\n(zool.)"_s
        << u"rano : żaba\n(zool.)"_s;
    // The comment goes to its own line, not the first parenthesis of a headword.
    QTest::newRow("headword with a parenthesis")
        << u"pies (zwierzę)"_s << u"hundo"_s << u"U"_s << u"pies (zwierzę) : hundo\n(U)"_s
        << u"hundo : pies (zwierzę)\n(U)"_s;
    QTest::newRow("a parenthesis and no comment")
        << u"zamek (budowla)"_s << u"kastelo"_s << QString() << u"zamek (budowla) : kastelo"_s
        << u"kastelo : zamek (budowla)"_s;
}

void TestCounterpart::entryBox()
{
    QFETCH(QString, polish);
    QFETCH(QString, esperanto);
    QFETCH(QString, comment);
    QFETCH(QString, plText);
    QFETCH(QString, eoText);
    const Dictionary d = buildDictionary({{polish, esperanto, comment, comment}}, u"id"_s);
    QCOMPARE(qtEntryBoxText(d, Side::pl, 0), plText);
    QCOMPARE(qtEntryBoxText(d, Side::eo, 0), eoText);
    QCOMPARE(entryBoxTitle(Side::pl), u"Hasło"_s);
    QCOMPARE(entryBoxTitle(Side::eo), u"Vorto"_s);
}

QTEST_GUILESS_MAIN(TestCounterpart)
#include "tst_counterpart.moc"
