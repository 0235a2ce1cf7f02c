/*
 * Checks the collation keys that give Polish and Esperanto text its sort order, from single code
 * units up to whole strings. The first tests pin the key of each listed unit; the later ones
 * convert strings with qtToCollationKeys and hand the converted text to qtCompareKeys. Plain
 * letters start at 1000 and step by 4, which leaves room after each for its accented forms, while
 * units without a letter key keep their own value.
 */
#include "dict/qtcollation.h"

#include <QTest>

class TestCollation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyOfCodeUnit_data();
    void keyOfCodeUnit();
    void groupsShareOneKey_data();
    void groupsShareOneKey();
    void convertsInPlace();
    void keyTextOrder_data();
    void keyTextOrder();
};

void TestCollation::keyOfCodeUnit_data()
{
    QTest::addColumn<int>("codeUnit");
    QTest::addColumn<int>("key");
    // Both cases of a letter share a key. B is 1000 + 4 * 1 = 1004 and Z is 1000 + 4 * 25 = 1100;
    // Ą takes the slot after A, 1001, and Ż the second slot after Z, 1102.
    const std::pair<char16_t, int> cases[] = {
        {u'A', 1000},  {u'a', 1000},     {u'B', 1004}, {u'c', 1008},   {u'Z', 1100},
        {u'z', 1100},  {u'Ą', 1001},     {u'ą', 1001}, {u'Ź', 1101},   {u'ź', 1101},
        {u'Ż', 1102},  {u'ż', 1102},     {u'ĉ', 1009}, {u'ß', 1073},   {u'ś', 1073},
        {u'Æ', 1001},  {u'ó', 1057},     {u'o', 1056}, {u'ŭ', 1081},   {u'ĵ', 1037},
        {u'ĥ', 1029},  {u'ĝ', 1025},     {u'ł', 1045}, {u'ń', 1053},   {u'ę', 1017},
        {u'ć', 1009},  {u' ', 32},       {u'-', 45},   {u'1', 49},     {u'@', 64},
        {u'[', 91},    {u'`', 96},       {u'{', 123},  {0x0416, 1046}, {0xD83D, 0xD83D},
        {0x0328, 808}, {0xFFFF, 0xFFFF}, {0, 0}};
    for (const auto &[c, key] : cases)
        QTest::addRow("U+%04X", unsigned(c)) << int(c) << key;
}

void TestCollation::keyOfCodeUnit()
{
    QFETCH(int, codeUnit);
    QFETCH(int, key);
    QCOMPARE(int(collationKey(char16_t(codeUnit))), key);
}

// The groups as listed by base letter, checked against the two position tables.
void TestCollation::groupsShareOneKey_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("key");
    QTest::newRow("A") << QStringLiteral("ĄąÀÁÂÃÄÅÆàáâãäåæĀāĂăα") << 1001;
    QTest::newRow("B") << QStringLiteral("β") << 1005;
    QTest::newRow("C") << QStringLiteral("ĆćĈĉÇçČčΧχ") << 1009;
    QTest::newRow("E") << QStringLiteral("ĘęÈÉÊËÐèéêëðĒēĔĕĖėĚěεη") << 1017;
    QTest::newRow("G") << QStringLiteral("Ĝĝγ") << 1025;
    QTest::newRow("H") << QStringLiteral("Ĥĥ") << 1029;
    QTest::newRow("I") << QStringLiteral("ÌÍÎÏìíîïĨĩĪīĬĭ") << 1033;
    QTest::newRow("J") << QStringLiteral("Ĵĵ") << 1037;
    QTest::newRow("L") << QStringLiteral("Łł") << 1045;
    QTest::newRow("N") << QStringLiteral("ŃńÑñŅņŇň") << 1053;
    QTest::newRow("O") << QStringLiteral("ÓóÒÔÕÖØòôõöøŌōŎŏŐőŒœΩω") << 1057;
    QTest::newRow("R") << QStringLiteral("ŔŕŖŗŘřρ") << 1069;
    QTest::newRow("S") << QStringLiteral("ŚśŜŝßŞşŠšΣσ") << 1073;
    QTest::newRow("U") << QStringLiteral("ŬŭÙÚÛÜùúûüŨũŪūŮůŰűŲųυ") << 1081;
    QTest::newRow("Y") << QStringLiteral("ÝýŸÿŶŷ") << 1097;
    // Ż is absent from this group because it has a key of its own, 1102, and so sorts after Ź.
    QTest::newRow("Z") << QStringLiteral("Źź") << 1101;
}

void TestCollation::groupsShareOneKey()
{
    QFETCH(QString, letters);
    QFETCH(int, key);
    // One row covers many letters, so the message names the one that failed.
    for (QChar c : std::as_const(letters))
        QVERIFY2(collationKey(c.unicode()) == key, qPrintable(QString(c)));
}

void TestCollation::convertsInPlace()
{
    // The text ends in a plain a and a combining ogonek. They are not composed into ą: the result
    // keeps 1000 and 808, one key for each code unit.
    QString text = QStringLiteral("Żaba ĉu a\u0328");
    const QString copy = text;
    qtToCollationKeys(text);
    QCOMPARE(text.size(), copy.size());
    const char16_t expected[] = {1102, 1000, 1004, 1000, 32, 1009, 1080, 32, 1000, 808};
    QCOMPARE(text, QStringView(expected, std::size(expected)));

    QString empty;
    qtToCollationKeys(empty);
    QVERIFY(empty.isEmpty());

    // The two-argument form must replace the buffer's old content and its length: A and b become
    // 1000 and 1004, written below as U+03E8 and U+03EC.
    QString reused = QStringLiteral("a much longer buffer");
    qtToCollationKeys(u"Ab", reused);
    QCOMPARE(reused, QStringView(u"\u03E8\u03EC"));
}

void TestCollation::keyTextOrder_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order");
    QTest::newRow("zebra < żaba") << QStringLiteral("zebra") << QStringLiteral("żaba") << -1;
    QTest::newRow("ab < abc") << QStringLiteral("ab") << QStringLiteral("abc") << -1;
    QTest::newRow("Kot = kot") << QStringLiteral("Kot") << QStringLiteral("kot") << 0;
    // The first unit decides, c at 1008 against ĉ at 1009, so the z after it has no say.
    QTest::newRow("c words < ĉ") << QStringLiteral("czyżby") << QStringLiteral("ĉe") << -1;
    QTest::newRow("ĉ < d") << QStringLiteral("ĉu") << QStringLiteral("da") << -1;
    QTest::newRow("z < ź < ż") << QStringLiteral("źle") << QStringLiteral("żaba") << -1;
    QTest::newRow("digits before letters") << QStringLiteral("9") << QStringLiteral("a") << -1;
    // U+0416 keeps its own value, 1046, which falls between Ł at 1045 and M at 1048.
    QTest::newRow("Cyrillic between Ł and M")
        << QStringLiteral("\u0416") << QStringLiteral("m") << -1;
    // Keys compare as unsigned 16-bit values: a surrogate sorts after every letter.
    QTest::newRow("surrogate after letters")
        << QStringLiteral("\uFB00") << QString(QChar(0xD83D)) << 1;
}

void TestCollation::keyTextOrder()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    qtToCollationKeys(left);
    qtToCollationKeys(right);
    // The result must be exactly -1, 0 or 1, not just have the right sign, and swapping the sides
    // must negate it.
    QCOMPARE(qtCompareKeys(left, right), order);
    QCOMPARE(qtCompareKeys(right, left), -order);
}

QTEST_GUILESS_MAIN(TestCollation)
#include "tst_collation.moc"
