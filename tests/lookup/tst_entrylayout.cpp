#include "format/commentvocabulary.h"
#include "lookup/entrylayout.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A fixed-pitch renderer: 8 pixels a character at 12 points, 7 at 11, 5 at 7.
int fakeWidth(QStringView text, int points)
{
    const int pitch = points == ListPoints ? 8 : points == CommentPoints ? 7 : 5;
    return int(text.size()) * pitch;
}

std::vector<DrawnRun> layout(QStringView comment, QStringView head = u"abc", bool pl = true,
                             qsizetype row = 0)
{
    return layoutEntryRow(pl, row, head, u"xyz", comment, fakeWidth);
}

// The comment groups only: text and colour of every run after the translation.
QStringList groups(const std::vector<DrawnRun> &runs)
{
    QStringList out;
    for (std::size_t i = 3; i < runs.size(); ++i) {
        static const char *const names[] = {"red", "green", "black", "navy", "blue", "maroon"};
        out << runs[i].text + u'|' + QLatin1StringView(names[int(runs[i].color)]);
    }
    return out;
}

} // namespace

class TestEntryLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fullCommentPositions();
    void commentGroups_data();
    void commentGroups();
    void numberHeadwordAndTranslation();
    void restIsCutAtThousandCharacters();
    void splitFirstWordCases();
    void abbreviationsAreWholeWords();
};

void TestEntryLayout::fullCommentPositions()
{
    const std::vector<DrawnRun> expected = {
        {u"1"_s, 39, 5, 7, RunColor::Red},
        {u"abc"_s, 48, 2, 12, RunColor::Black},
        {u"xyz"_s, 300, 2, 12, RunColor::Navy},
        {u"(P/kun)"_s, 329, 4, 11, RunColor::Blue},
        {u"(U)"_s, 381, 4, 11, RunColor::Red}, // 3 pixels after (P/kun)
        {u"(bot."_s, 405, 4, 11, RunColor::Green},
        {u" zool."_s, 440, 4, 11, RunColor::Green},
        {u")"_s, 482, 4, 11, RunColor::Green},
        {u"(rzadko używane)"_s, 494, 4, 11, RunColor::Maroon}, // 3 + 2 pixels after ")"
    };
    QCOMPARE(layout(u"P/kun U bot. zool. rzadko używane"), expected);
}

void TestEntryLayout::commentGroups_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("no comment") << QString() << QStringList();
    QTest::newRow("P alone") << u"P"_s << QStringList{u"(P)|blue"_s};
    QTest::newRow("U alone") << u"U"_s << QStringList{u"(U)|red"_s};
    QTest::newRow("U then P") << u"U P"_s << QStringList{u"(U)|red"_s, u"(P)|maroon"_s};
    QTest::newRow("abbreviation then U")
        << u"bot. U"_s << QStringList{u"(bot.|green"_s, u")|green"_s, u"(U)|maroon"_s};
    QTest::newRow("capital Bot.") << u"Bot."_s << QStringList{u"(Bot.)|maroon"_s};
    QTest::newRow("bot without dot") << u"bot"_s << QStringList{u"(bot)|maroon"_s};
    QTest::newRow("two blanks end the abbreviations")
        << u"bot.  zool."_s << QStringList{u"(bot.|green"_s, u")|green"_s, u"( zool.)|maroon"_s};
    QTest::newRow("trailing blanks trimmed")
        << u"dawniej   "_s << QStringList{u"(dawniej)|maroon"_s};
    QTest::newRow("blanks only") << u"   "_s << QStringList{u"()|maroon"_s};
    QTest::newRow("marker, abbreviation")
        << u"NP med."_s << QStringList{u"(NP)|blue"_s, u"(med.|green"_s, u")|green"_s};
    QTest::newRow("marker after free word") << u"x P"_s << QStringList{u"(x P)|maroon"_s};
    QTest::newRow("every marker is one") << u"P/NP"_s << QStringList{u"(P/NP)|blue"_s};
    QTest::newRow("społ. with a Polish letter")
        << u"społ. U"_s << QStringList{u"(społ.|green"_s, u")|green"_s, u"(U)|maroon"_s};
}

void TestEntryLayout::commentGroups()
{
    QFETCH(QString, comment);
    QFETCH(QStringList, groups);
    QCOMPARE(::groups(layout(comment)), groups);
}

void TestEntryLayout::numberHeadwordAndTranslation()
{
    // The number's right edge stays at 44 whatever its length.
    const std::vector<DrawnRun> hundredth = layout(u"", u"abc", false, 99);
    QCOMPARE(hundredth[0].text, u"100"_s);
    QCOMPARE(hundredth[0].x + fakeWidth(u"100", 7), 44);
    QCOMPARE(hundredth[0].color, RunColor::Green); // the Esperanto list
    QCOMPARE(hundredth.size(), 3u);

    // A headword 228 pixels wide or more pushes the translation 24 pixels after it.
    const QString narrow(28, u'w'); // 224 pixels: 48 + 224 + 24 < 300
    const QString wide(29, u'w');   // 232 pixels
    QCOMPARE(layout(u"", narrow)[2].x, 300);
    QCOMPARE(layout(u"", wide)[2].x, 48 + 232 + 24);
}

void TestEntryLayout::restIsCutAtThousandCharacters()
{
    const QString comment = u"x "_s + QString(1500, u'y');
    const std::vector<DrawnRun> runs = layout(comment);
    QCOMPARE(runs.back().text, u"(x "_s + QString(1000, u'y') + u')');
}

void TestEntryLayout::splitFirstWordCases()
{
    SplitWord s = splitFirstWord(u"bot. zool. x");
    QCOMPARE(s.word, u"bot.");
    QCOMPARE(s.rest, u"zool. x");
    s = splitFirstWord(u"alone");
    QCOMPARE(s.word, u"alone");
    QVERIFY(s.rest.isEmpty());
    s = splitFirstWord(u" lead");
    QVERIFY(s.word.isEmpty());
    QCOMPARE(s.rest, u"lead");
}

void TestEntryLayout::abbreviationsAreWholeWords()
{
    QVERIFY(isDomainAbbreviation(u"anat."));
    QVERIFY(isDomainAbbreviation(u"zool."));
    QVERIFY(isDomainAbbreviation(u"archit."));
    QVERIFY(!isDomainAbbreviation(u"chit.")); // inside archit.
    QVERIFY(!isDomainAbbreviation(u"at."));   // end of anat.
    QVERIFY(!isDomainAbbreviation(u"bot. zool."));
    QVERIFY(!isDomainAbbreviation(u""));
    int subjects = 0;
    for (const CommentCode &code : commentCodes) {
        const QStringView word(code.code.data(), qsizetype(code.code.size()));
        QCOMPARE(isDomainAbbreviation(word), code.kind == CommentCodeKind::subject);
        QCOMPARE(isMarkerWord(word), code.kind == CommentCodeKind::marker);
        subjects += code.kind == CommentCodeKind::subject;
    }
    QCOMPARE(subjects, 53);
}

QTEST_GUILESS_MAIN(TestEntryLayout)
#include "tst_entrylayout.moc"
