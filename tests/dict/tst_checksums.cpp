/*
 * Pins the checksum functions to values that can be worked out by hand: for text, for entry
 * tables, for the combination of five words, and for the words read from raw bytes. They build on
 * checksumFold, which rotates the state left by one bit and XORs in the next value. The text rows
 * pass through a LineList first, so its decoding is tested along with them.
 */
#include "dict/qtchecksums.h"
#include "dict/qtlinelist.h"

#include <QTest>

class TestChecksums : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textChecksum_data();
    void textChecksum();
    void tableChecksum();
    void combinedChecksum();
    void checksumWordsAreLittleEndian();
};

void TestChecksums::textChecksum_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<quint32>("expected");
    QTest::addColumn<int>("lineCount");
    // The last character is folded first: b is 0x62, rotated it is 0xC4, and XOR with a, 0x61,
    // gives 0xA5.
    QTest::newRow("ab") << QByteArray("ab") << 0xA5u << 1;
    // Line breaks are not folded, so only the line count differs from the row above.
    QTest::newRow("a, b") << QByteArray("a\nb") << 0xA5u << 2;
    QTest::newRow("b, a") << QByteArray("b\na") << 0xA0u << 2;
    QTest::newRow("empty") << QByteArray() << 0u << 0;
    QTest::newRow("two empty lines") << QByteArray("\n\n") << 0u << 2;
    QTest::newRow("ą") << QByteArray("ą") << 0x105u << 1;
    // U+1F600 is D83D DE00; the low surrogate is folded first.
    QTest::newRow("surrogate pair")
        << QByteArray("\xF0\x9F\x98\x80") << checksumFold(checksumFold(0, 0xDE00), 0xD83D) << 1;
    QTest::newRow("CR LF, bom and final break change nothing") << QByteArray("\xEF\xBB\xBF"
                                                                             "a\r\nb\r\n")
                                                               << 0xA5u << 2;
}

void TestChecksums::textChecksum()
{
    QFETCH(QByteArray, file);
    QFETCH(quint32, expected);
    QFETCH(int, lineCount);
    LineList lines;
    QVERIFY(lines.setFromUtf8(file));
    QCOMPARE(lines.count(), lineCount);
    // Without the :: the test slot of the same name would hide the free function.
    QCOMPARE(::textChecksum(lines), expected);
}

void TestChecksums::tableChecksum()
{
    const DictEntry none{0, 0, -1};
    const DictEntry some{1, 2, 3};
    QCOMPARE(::tableChecksum(std::vector<DictEntry>{}), 0u);
    QCOMPARE(::tableChecksum(std::vector{none}), 0xFFFFFFFFu);
    QCOMPARE(::tableChecksum(std::vector{some}), 3u);
    // Entries are folded last to first, their fields first to last: some gives 3, then none makes
    // it 6, 12, and 24 XOR 0xFFFFFFFF.
    QCOMPARE(::tableChecksum(std::vector{none, some}), 0xFFFFFFE7u);
    // The fold is order-sensitive.
    QVERIFY(::tableChecksum(std::vector{some, none}) != 0xFFFFFFE7u);
}

void TestChecksums::combinedChecksum()
{
    const quint32 zeros[5] = {0, 0, 0, 0, 0};
    const quint32 one[5] = {1, 0, 0, 0, 0};
    QCOMPARE(::combinedChecksum(zeros), 0u);
    // The 1 enters first, and the four later folds rotate it up to 0x10.
    QCOMPARE(::combinedChecksum(one), 0x10u);
    QCOMPARE(checksumFold(0x80000000u, 0), 1u); // bit 31 rotates into bit 0
}

void TestChecksums::checksumWordsAreLittleEndian()
{
    QByteArray bytes(24, '\0');
    bytes[0] = '\x01';
    bytes[23] = '\x10';
    const ChecksumWords words = checksumWordsFromBytes(bytes.constData());
    QCOMPARE(words[0], 1u);
    QCOMPARE(words[5], 0x10000000u);
    QVERIFY(!isSelfConsistent(words));
    // The sixth word is now the combined checksum of the first five, 0x10; above it was
    // 0x10000000.
    QVERIFY(isSelfConsistent(ChecksumWords{1, 0, 0, 0, 0, 0x10}));
}

QTEST_GUILESS_MAIN(TestChecksums)
#include "tst_checksums.moc"
