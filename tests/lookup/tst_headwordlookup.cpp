#include "compiler/dictionarybuilder.h"
#include "compiler/generator.h"
#include "dict/qtcollation.h"
#include "lookup/qtheadwordlookup.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A Polish table with exactly these headwords (already in key order).
Dictionary tableOf(const QStringList &headwords)
{
    std::vector<SourceRow> rows;
    for (qsizetype i = 0; i < headwords.size(); ++i)
        rows.push_back({headwords[i], u"t%1"_s.arg(i), {}, {}});
    return buildDictionary(rows, u"id"_s);
}

// The lookup written out step by step, walking back one entry at a time, to check the
// bisecting settle step against it.
qsizetype walkingLookup(const Dictionary &d, Side side, const QString &text)
{
    QString k = text;
    qtToCollationKeys(k);
    const qsizetype last = d.entryCount(side) - 1;
    const auto cut = [&](qsizetype i) {
        QString h;
        entryHeadKeys(d, side, i, h);
        return h.left(k.size());
    };
    qsizetype lo = 0, hi = last, mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const QString h = cut(mid);
        if (qtCompareKeys(h, k) == 0)
            break;
        if (qtCompareKeys(k, h) < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    while (mid != 0) {
        if (qtCompareKeys(cut(mid - 1), k) == 0) {
            --mid;
            continue;
        }
        if (mid < last && qtCompareKeys(k, cut(mid)) > 0)
            ++mid;
        break;
    }
    return mid;
}

} // namespace

class TestHeadwordLookup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectsRow_data();
    void selectsRow();
    void firstMatchWhicheverProbeHit();
    void emptyTable();
    void agreesWithTheWalkingLookup();
};

void TestHeadwordLookup::selectsRow_data()
{
    QTest::addColumn<QStringList>("headwords");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");

    const QStringList words{u"aaa"_s, u"abc"_s, u"bota"_s,  u"botanika"_s, u"both"_s,
                            u"dom"_s, u"kot"_s, u"zebra"_s, u"żaba"_s};
    QTest::newRow("empty text selects row 0") << words << QString() << 0;
    QTest::newRow("bot selects bota") << words << u"bot"_s << 2;
    QTest::newRow("botan") << words << u"botan"_s << 3;
    QTest::newRow("upper case") << words << u"BOTH"_s << 4;
    QTest::newRow("mixed case") << words << u"DoM"_s << 5;
    QTest::newRow("sorts after all: last") << words << u"żółw"_s << 8;
    QTest::newRow("z before ż") << words << u"zz"_s << 8;
    QTest::newRow("between: next entry") << words << u"c"_s << 5;
    QTest::newRow("longer than a headword is no match") << words << u"abcdef"_s << 2;
    QTest::newRow("diacritic is not its base") << words << u"dóm"_s << 6;
    QTest::newRow("before everything") << words << u"0"_s << 0;
    QTest::newRow("two entries, last probe row 1") << QStringList{u"a"_s, u"c"_s} << u"b"_s << 1;
    QTest::newRow("three entries, last probe row 0")
        << QStringList{u"a"_s, u"c"_s, u"e"_s} << u"b"_s << 0;
    QTest::newRow("one entry, text after it") << QStringList{u"a"_s} << u"b"_s << 0;
}

void TestHeadwordLookup::selectsRow()
{
    QFETCH(QStringList, headwords);
    QFETCH(QString, typed);
    QFETCH(int, row);
    const Dictionary d = tableOf(headwords);
    for (qsizetype i = 0; i < headwords.size(); ++i)
        QCOMPARE(d.headword(Side::pl, i), headwords[i]); // the fixture is in key order
    QCOMPARE(lookupHeadwordRow(d, Side::pl, typed), row);
}

// Many entries share a prefix: wherever the binary search lands among them, the lookup
// walks back to the first one.
void TestHeadwordLookup::firstMatchWhicheverProbeHit()
{
    for (int before : {0, 1, 5, 40}) {
        for (int matching : {1, 2, 3, 17, 100}) {
            QStringList words;
            for (int i = 0; i < before; ++i)
                words << u"a%1"_s.arg(i, 3, 10, QLatin1Char('0'));
            for (int i = 0; i < matching; ++i)
                words << u"bot%1"_s.arg(i, 3, 10, QLatin1Char('0'));
            words << u"c"_s << u"d"_s;
            const Dictionary d = tableOf(words);
            QCOMPARE(lookupHeadwordRow(d, Side::pl, u"BOT"_s), before);
            QCOMPARE(lookupHeadwordRow(d, Side::pl, u"c"_s), before + matching);
        }
    }
}

void TestHeadwordLookup::emptyTable()
{
    const Dictionary d = buildDictionary({}, u"id"_s);
    QCOMPARE(lookupHeadwordRow(d, Side::pl, u"x"_s), -1);
    QCOMPARE(lookupHeadwordRow(d, Side::eo, QString()), -1);
}

void TestHeadwordLookup::agreesWithTheWalkingLookup()
{
    for (int size : {1, 2, 3, 4, 5, 17, 400}) {
        const Dictionary d = buildDictionary(generateSourceRows(size, quint32(size)), u"id"_s);
        for (Side side : {Side::pl, Side::eo}) {
            QStringList texts{QString(), u"a"_s, u"ż"_s, u"ŭ"_s, u"0"_s, u"zzzz"_s};
            for (qsizetype i = 0; i < d.entryCount(side); i += 7) {
                const QString head = d.headword(side, i).toString();
                for (qsizetype n = 1; n <= head.size() + 1; ++n)
                    texts << head.left(n) << head.left(n) + u'a' << head.left(n).toUpper();
            }
            for (const QString &text : std::as_const(texts))
                QCOMPARE(lookupHeadwordRow(d, side, text), walkingLookup(d, side, text));
        }
    }
}

QTEST_GUILESS_MAIN(TestHeadwordLookup)
#include "tst_headwordlookup.moc"
