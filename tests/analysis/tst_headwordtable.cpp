#include "dictfixture.h"
#include "stampfixture.h"

#include "analysis/headwordoffers.h"
#include "analysis/letters.h"
#include "compiler/dictionarybuilder.h"
#include "dict/datafolderreader.h"
#include "lookup/inflectedforms.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The analysis's own reading of text: the letter classes and case mappings against Qt's,
// and the headwords read in place from the mapped files (UTF-8) against the loaded
// dictionary (UTF-16).
class TestHeadwordTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lettersAreQts();
    void filesAnswerAsTheLoadedDictionary();
    void indexFindsWhatItHolds_data();
    void indexFindsWhatItHolds();
};

void TestHeadwordTable::lettersAreQts()
{
    for (char32_t c = 0; c < 0x10000; ++c) {
        const auto unit = char16_t(c);
        const QChar q(unit);
        if (isLetterUnit(unit) != q.isLetter() || isCapitalUnit(unit) != q.isUpper() ||
            isSmallUnit(unit) != q.isLower() || capitalOfUnit(unit) != q.toUpper().unicode() ||
            isBlankUnit(unit) != q.isSpace())
            QFAIL(qPrintable(u"U+%1"_s.arg(unsigned(c), 4, 16, QChar(u'0'))));
    }
    // Small letters by code point, a pair of surrogates as one, as QString::toLower.
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        const QString lower = text.toLower();
        if (smallLetters(utf16View(text)) != utf16View(lower))
            QFAIL(qPrintable(u"U+%1"_s.arg(unsigned(c), 4, 16, QChar(u'0'))));
    }
    // Blanks go from both ends only; İ becomes two code points.
    for (const QString &text : {u"\u2003 \t a b\u00A0\u3000"_s, u"\u200B x"_s, u"İx\u2029"_s}) {
        QCOMPARE(qStringOf(smallLetters(utf16View(text))), text.toLower());
        QCOMPARE(qStringOf(trimmedText(utf16View(text))), text.trimmed());
    }
}

namespace {

// Headwords that test the reading in place: the same keys in several letter cases, letters
// of two, three and four bytes, diacritics, phrases with a word twice, a byte order mark.
Dictionary trickyDictionary()
{
    std::vector<SourceRow> rows;
    for (const auto &[pl, eo] : std::vector<std::pair<QString, QString>>{
             {u"Bonn"_s, u"Bono"_s},
             {u"dobro"_s, u"bono"_s},
             {u"Pan"_s, u"Sinjoro"_s},
             {u"pan"_s, u"sinjoro"_s},
             {u"żółw"_s, u"testudo"_s},
             {u"zolw"_s, u"zolvo"_s},
             {u"pół na pół"_s, u"duone kaj duone"_s},
             {u"w ogóle"_s, u"entute"_s},
             {u"ogół"_s, u"ĝeneralo"_s},
             {u"😀 uśmiech"_s, u"😀 rideto"_s},
             {u"\uFEFFpies"_s, u"\uFEFFhundo"_s},
             {u"ĉambro"_s, u"ĉambro"_s},
             {u"pokój"_s, u"ĉambro"_s},
             {u"Ĉeĥio"_s, u"Ĉeĥio"_s},
         })
        rows.push_back({pl, eo, {}, {}});
    return buildDictionary(rows, u"tricky"_s);
}

} // namespace

// Every rule that reads a headword gives the same on the UTF-8 lines of the files as on the
// dictionary loaded from them.
void TestHeadwordTable::filesAnswerAsTheLoadedDictionary()
{
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"source"_s);
    QVERIFY(QDir().mkpath(source));
    fixture::writeDictionary(source, trickyDictionary());
    const QString folder = fixture::stampedCopy(source, tmp.filePath(u"stamped"_s));
    const Result<VerificationStamp> stamp = matchingVerificationStamp(folder);
    QVERIFY2(stamp.ok(), qPrintable(stamp.error()));
    auto opened = DataFolderReader::open(folder, *stamp);
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    const DataFolderReader &reader = **opened;
    const std::shared_ptr<const Dictionary> loaded = loadDictionaryFiles(folder).dictionary;
    QVERIFY(loaded);
    const QStringList texts = {u"bono"_s,      u"Bono"_s,    u"BONO"_s,       u"pana"_s,
                               u"Pana"_s,      u"zolw"_s,    u"żółwia"_s,     u"pół"_s,
                               u"ogóle"_s,     u"ogol"_s,    u"😀"_s,          u"uśmiechu"_s,
                               u"\uFEFFpsa"_s, u"cambro"_s,  u"ĉambrojn"_s,   u"cxambro"_s,
                               u"ceĥio"_s,     u"w ogole"_s, u"pół na pół"_s, u"duone"_s,
                               u"x"_s,         u""_s,        u"  pan  "_s,    u"\uFEFFhundojn"_s};
    for (const Side side : {Side::pl, Side::eo}) {
        const HeadwordIndex files(headwordTableOf(reader, side));
        const HeadwordIndex memory(headwordTableOf(*loaded, side));
        for (const QString &text : texts) {
            const std::u16string_view typed = utf16View(text);
            QCOMPARE(headwordOffers(files, typed, nullptr), headwordOffers(memory, typed, nullptr));
            QCOMPARE(exactHeadwordRow(files.table(), typed),
                     exactHeadwordRow(memory.table(), typed));
            QCOMPARE(sameCaseHeadwordRow(files, typed), sameCaseHeadwordRow(memory, typed));
        }
        std::string buffer;
        for (qsizetype row = 0; row < loaded->entryCount(side); ++row) {
            QCOMPARE(files.row(utf16View(loaded->headword(side, row))),
                     memory.row(utf16View(loaded->headword(side, row))));
            const std::string_view utf8 = files.table().utf8Headword(row, buffer);
            QCOMPARE(QByteArray(utf8.data(), qsizetype(utf8.size())),
                     loaded->headword(side, row).toUtf8());
        }
    }
}

void TestHeadwordTable::indexFindsWhatItHolds_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("kind"); // row, folded, phrase
    QTest::addColumn<QStringList>("headwords");
    // The lookup sets letter case aside: the first of the rows of the same keys.
    QTest::newRow("letter case") << Side::eo << u"BONO"_s << u"row"_s << QStringList{u"Bono"_s};
    QTest::newRow("four bytes") << Side::pl << u"😀 uśmiech"_s << u"row"_s
                                << QStringList{u"😀 uśmiech"_s};
    QTest::newRow("byte order mark kept") << Side::pl << u"pies"_s << u"row"_s << QStringList{};
    QTest::newRow("diacritics set aside")
        << Side::pl << u"zołw"_s << u"folded"_s << QStringList{u"zolw"_s, u"żółw"_s};
    QTest::newRow("hats set aside")
        << Side::eo << u"Cambro"_s << u"folded"_s << QStringList{u"ĉambro"_s};
    QTest::newRow("a word twice, its row once")
        << Side::pl << u"PÓŁ"_s << u"phrase"_s << QStringList{u"pół na pół"_s};
    QTest::newRow("a word of a phrase only")
        << Side::pl << u"ogół"_s << u"phrase"_s << QStringList{};
    QTest::newRow("a whole headword is no phrase word")
        << Side::pl << u"pół na pół"_s << u"phrase"_s << QStringList{};
    QTest::newRow("four bytes in a phrase")
        << Side::eo << u"😀"_s << u"phrase"_s << QStringList{u"😀 rideto"_s};
}

// What the index answers, read back as headwords: exact rows, rows without diacritics and
// rows of phrases, each checked against the headword it points at.
void TestHeadwordTable::indexFindsWhatItHolds()
{
    QFETCH(Side, side);
    QFETCH(QString, word);
    QFETCH(QString, kind);
    QFETCH(QStringList, headwords);
    const Dictionary dictionary = trickyDictionary();
    const HeadwordIndex index = headwordIndexOf(dictionary, side);
    std::vector<std::int32_t> rows;
    if (kind == u"row") {
        if (const std::ptrdiff_t row = index.row(utf16View(word)); row >= 0)
            rows.push_back(std::int32_t(row));
    } else {
        const auto found = kind == u"folded" ? index.foldedRows(utf16View(word))
                                             : index.phraseRows(utf16View(word));
        rows.assign(found.begin(), found.end());
    }
    QStringList found;
    for (const std::int32_t row : rows)
        found << dictionary.headword(side, row).toString();
    QCOMPARE(found, headwords);
}

QTEST_GUILESS_MAIN(TestHeadwordTable)
#include "tst_headwordtable.moc"
