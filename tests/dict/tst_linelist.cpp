/*
 * Checks how the bytes of a text file become a list of lines: which breaks count, what is skipped,
 * what is refused, and how the list behaves when indexed, appended to or cleared. Most tests go
 * through LineList. One instead compares decodeLines with checkLines, which reports only a count,
 * a checksum and line starts, so that the two cannot drift apart.
 */
#include "dict/qtlinelist.h"
#include "format/checksums.h"
#include "format/linelist.h"

#include <QTest>

class TestLineList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesAndSplits_data();
    void decodesAndSplits();
    void rejectsInvalidUtf8_data();
    void rejectsInvalidUtf8();
    void checksAsItDecodes();
    void indexOutsideListReadsNothing();
    void appendAndClear();
};

void TestLineList::decodesAndSplits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << QStringList();
    QTest::newRow("LF") << QByteArray("a\nb") << ab;
    QTest::newRow("CR") << QByteArray("a\rb") << ab;
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << ab;
    QTest::newRow("final break adds no line") << QByteArray("a\nb\n") << ab;
    QTest::newRow("final CR LF adds no line") << QByteArray("a\r\nb\r\n") << ab;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the a would become part of the last one.
    QTest::newRow("bom and CR LF") << QByteArray("\xEF\xBB\xBF"
                                                 "a\r\nb\r\n")
                                   << ab;
    // Only CR followed by LF is a single break; the other way round leaves an empty line between
    // the two.
    QTest::newRow("LF CR is two breaks")
        << QByteArray("a\n\rb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("empty line between breaks")
        << QByteArray("a\n\nb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    // A break ends a line rather than separating two, so a lone one makes one empty line, not two.
    QTest::newRow("break alone") << QByteArray("\n") << QStringList{QString()};
    QTest::newRow("two breaks") << QByteArray("\n\n") << QStringList{QString(), QString()};
    // The explicit size keeps the bytes behind the NUL; given only the pointer, QByteArray would
    // stop there.
    QTest::newRow("NUL ends the text") << QByteArray("a\nb\0c\nd", 7) << ab;
    QTest::newRow("NUL after a break") << QByteArray("a\nb\n\0c", 6) << ab;
    QTest::newRow("NUL first") << QByteArray("\0a", 2) << QStringList();
    QTest::newRow("only the first bom is skipped") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                 "a")
                                                   << QStringList{QStringLiteral("\uFEFFa")};
    QTest::newRow("Polish and Esperanto letters")
        << QByteArray("zażółć gęślą jaźń\nĉu ŝi ĝuas ĥoron")
        << QStringList{QStringLiteral("zażółć gęślą jaźń"), QStringLiteral("ĉu ŝi ĝuas ĥoron")};
    QTest::newRow("outside the BMP as a surrogate pair")
        << QByteArray("\xF0\x9F\x98\x80") << QStringList{QString(QChar(0xD83D)) + QChar(0xDE00)};
}

void TestLineList::decodesAndSplits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    LineList list;
    QVERIFY(list.setFromUtf8(bytes));
    // The count comes first: a mismatch returns here, before the loop uses an index that one side
    // lacks.
    QCOMPARE(list.count(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(list.at(i).toString(), lines[i]);
}

void TestLineList::rejectsInvalidUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lone continuation byte") << QByteArray("ab\x80");
    QTest::newRow("truncated sequence") << QByteArray("a\xC5");
    QTest::newRow("truncated before a break") << QByteArray("a\xC5\nb");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF");
    QTest::newRow("overlong NUL") << QByteArray("a\xC0\x80");
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80");
    // These bytes would encode U+110000, one past the last code point.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    QTest::newRow("Latin-1 text") << QByteArray("\xBF\xF3\xB3");
    // NUL ends the text but not the validation: the bytes behind it must still be valid UTF-8.
    QTest::newRow("invalid after a NUL") << QByteArray("a\0\xFF", 3);
}

void TestLineList::rejectsInvalidUtf8()
{
    QFETCH(QByteArray, bytes);
    LineList list;
    // A refused file must leave the list as it was, so a line is put in first to be found again.
    list.append(u"kept");
    QVERIFY(!list.setFromUtf8(bytes));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.at(0), u"kept");
}

// A file checked a line at a time (as the written dictionary is) gives what decoding it
// whole gives: the same refusals, line count, line starts and checksum.
void TestLineList::checksAsItDecodes()
{
    const QByteArray longLine = QByteArray("zażółć gęślą jaźń ĉu ŝi ĝuas ").repeated(5);
    // The first seven files decode and the last three are refused, so both outcomes are compared.
    // The sixth has a valid ż behind its NUL, which is accepted but adds no line.
    const QList<QByteArray> files{
        QByteArray(),
        QByteArray("\xEF\xBB\xBF"),
        QByteArray("a\r\nb\rc\n\nd"),
        QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                   "a\n"),
        QByteArray("a\nb\0c\nd", 7),
        QByteArray("a\n\0\xC5\xBC", 5),
        longLine + "\n\xF0\x9F\x98\x80" + longLine + "\n" + longLine,
        QByteArray("a\n\xC5"),
        QByteArray("ab\x80\nc"),
        QByteArray("a\0\xFF", 3),
    };
    for (const QByteArray &file : files) {
        const std::string_view bytes(file.constData(), std::size_t(file.size()));
        DecodedLines decoded;
        std::vector<std::uint32_t> decodedStarts, checkedStarts;
        const bool decodes = decodeLines(bytes, decoded, &decodedStarts);
        std::uint64_t count = 0;
        std::uint32_t checksum = 0;
        QCOMPARE(checkLines(bytes, count, checksum, &checkedStarts), decodes);
        if (!decodes)
            continue;
        QCOMPARE(count, std::uint64_t(decoded.count()));
        QCOMPARE(checksum, joinedTextChecksum(decoded.text));
        QCOMPARE(checkedStarts, decodedStarts);
    }
}

void TestLineList::indexOutsideListReadsNothing()
{
    LineList list;
    QVERIFY(list.setFromUtf8("one\ntwo"));
    QVERIFY(list.at(-1).isEmpty());
    QVERIFY(list.at(2).isEmpty());
    // Adding one to this index would overflow qint32, so the range check must not depend on such a
    // sum.
    QVERIFY(list.at(std::numeric_limits<qint32>::max()).isEmpty());
    QCOMPARE(list.at(1), u"two");
}

void TestLineList::appendAndClear()
{
    LineList list;
    list.append(u"x");
    list.append(u"");
    list.append(u"yz");
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.at(1), u"");
    QCOMPARE(list.at(2), u"yz");
    // Lines are joined without a separator, so the empty one leaves no trace here and shows only
    // in the count and at its index.
    QCOMPARE(list.joinedText(), u"xyz");
    list.clear();
    QCOMPARE(list.count(), 0);
    // After clear, index 0 is out of range again and must not give back the old x.
    QVERIFY(list.at(0).isEmpty());
}

QTEST_GUILESS_MAIN(TestLineList)
#include "tst_linelist.moc"
