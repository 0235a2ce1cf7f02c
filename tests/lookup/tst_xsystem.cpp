#include "lookup/qtxsystem.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestXSystem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void converts_data();
    void converts();
};

void TestXSystem::converts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sentence") << u"cxu gxi sxajnas"_s << u"ĉu ĝi ŝajnas"_s;
    QTest::newRow("capitals") << u"CXEFO"_s << u"ĈEFO"_s;
    QTest::newRow("uxx") << u"uxx"_s << u"ŭx"_s;
    QTest::newRow("cX stays") << u"cX"_s << u"cX"_s;
    QTest::newRow("Cx") << u"Cxu"_s << u"Ĉu"_s;
    QTest::newRow("all lower pairs") << u"cxgxhxjxsxux"_s << u"ĉĝĥĵŝŭ"_s;
    QTest::newRow("all upper pairs") << u"CXGXHXJXSXUX"_s << u"ĈĜĤĴŜŬ"_s;
    QTest::newRow("mixed upper pairs") << u"CxGxHxJxSxUx"_s << u"ĈĜĤĴŜŬ"_s;
    QTest::newRow("other letters with x") << u"ax bx ex zx"_s << u"ax bx ex zx"_s;
    QTest::newRow("x first") << u"xc"_s << u"xc"_s;
    QTest::newRow("last letter alone") << u"abc"_s << u"abc"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one character") << u"c"_s << u"c"_s;
    QTest::newRow("after a conversion") << u"cxx"_s << u"ĉx"_s;
    QTest::newRow("pairs back to back") << u"sxsx"_s << u"ŝŝ"_s;
}

void TestXSystem::converts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(qtConvertXSystem(text), expected);
}

QTEST_GUILESS_MAIN(TestXSystem)
#include "tst_xsystem.moc"
