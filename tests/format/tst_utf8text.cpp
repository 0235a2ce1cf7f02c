/*
 * Feeds well-formed and malformed byte sequences to utf8ToUtf16(), checking its verdict on each
 * and, for accepted ones, comparing the output with Qt's decoder.
 */
#include "format/utf8text.h"

#include <QString>
#include <QTest>

// UTF-8 decoding without Qt, for the quick lookup: the same code units as Qt's decoder for
// well-formed text, and a refusal for anything else.
class TestUtf8Text : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodes_data();
    void decodes();
};

void TestUtf8Text::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("wellFormed");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ASCII") << QByteArray("kot : kato") << true;
    // The literal is split because a hex escape takes every hex digit that follows, so "\xBCaba"
    // would be read as one oversized escape.
    QTest::newRow("two bytes") << QByteArray("\xC5\xBC"
                                             "aba \xC4\x89")
                               << true;
    // The byte order mark stands after other text because QString::fromUtf8() drops a leading one.
    QTest::newRow("three bytes") << QByteArray("\xE2\x80\x94 \xEF\xBB\xBF") << true;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
    QTest::newRow("largest") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
    QTest::newRow("cut short") << QByteArray("\xE2\x80") << false;
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false;
    // Three bytes for U+002F, which fits in one.
    QTest::newRow("overlong three") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("no such lead") << QByteArray("\xF8\x88\x80\x80\x80") << false;
    QTest::newRow("continuation missing") << QByteArray("\xC5z") << false;
}

void TestUtf8Text::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, wellFormed);
    // Starting with text in the output shows that decoding replaces it: the empty row must end
    // with an empty string. After a refusal the output is not examined.
    std::u16string out = u"left over";
    QCOMPARE(utf8ToUtf16(std::string_view(bytes.constData(), std::size_t(bytes.size())), out),
             wellFormed);
    if (wellFormed)
        QCOMPARE(QString::fromStdU16String(out), QString::fromUtf8(bytes));
}

QTEST_GUILESS_MAIN(TestUtf8Text)
#include "tst_utf8text.moc"
