#include "lookup/gridcursor.h"

#include <QTest>

using Key = GridCursor::Key;

// The selection and scrolling rules of a list, without a widget, over several view heights.
class TestGridCursor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
    void wheelStepsAndRemainder();
};

namespace {

// What a case does to a cursor of 1000 rows, as a small script.
enum class Op { SetRow, SetTop, Keep, ListKey, FieldKey, FieldKeyCtrl };
struct Step {
    Op op;
    int value; // a row, a top row or a Key
};

} // namespace
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

void TestGridCursor::moves_data()
{
    QTest::addColumn<int>("rows");   // rows in the list
    QTest::addColumn<int>("inView"); // whole rows the widget shows
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("top");

    for (int inView : {1, 5, 24, 40}) {
        const auto row = [inView](const char *name) -> QTestData & {
            return QTest::addRow("%s / %d in view", name, inView);
        };
        const int lastTop = 1000 - inView;
        // Least scrolling: a row below the view comes in at the bottom, above at the top.
        row("row below the view") << 1000 << inView << QList<Step>{{Op::SetRow, 300}} << 300
                                  << 300 - inView + 1;
        row("row above the view") << 1000 << inView
                                  << QList<Step>{{Op::SetTop, 500}, {Op::SetRow, 100}} << 100
                                  << 100;
        row("top row clamped to the last screenful")
            << 1000 << inView << QList<Step>{{Op::SetTop, 999}} << 0 << lastTop;
        // keepRowVisible: the last screenful full, the row first when it lay above.
        row("keep: near the end") << 1000 << inView
                                  << QList<Step>{{Op::SetRow, 998},
                                                 {Op::SetTop, 998},
                                                 {Op::Keep, 0}}
                                  << 998 << std::min(998, lastTop);
        row("keep: row above the view")
            << 1000 << inView << QList<Step>{{Op::SetRow, 12}, {Op::SetTop, 40}, {Op::Keep, 0}}
            << 12 << 12;
        row("keep: fewer rows than fit")
            << 3 << inView << QList<Step>{{Op::SetRow, 2}, {Op::Keep, 0}} << 2
            << std::max(0, 3 - inView);
        // The list's own keys: a page is the rows shown.
        row("list: page down") << 1000 << inView << QList<Step>{{Op::ListKey, int(Key::PageDown)}}
                               << inView << 1;
        row("list: end, then home")
            << 1000 << inView
            << QList<Step>{{Op::ListKey, int(Key::End)}, {Op::ListKey, int(Key::Home)}} << 0 << 0;
        // The fields' keys: a page less one, Ctrl scrolls without moving the row.
        row("field: page down") << 1000 << inView << QList<Step>{{Op::FieldKey, int(Key::PageDown)}}
                                << inView - 1 << 0;
        row("field: page up near the start")
            << 1000 << inView
            << QList<Step>{{Op::SetRow, inView - 1}, {Op::FieldKey, int(Key::PageUp)}} << 0 << 0;
        row("field: ctrl down scrolls")
            << 1000 << inView << QList<Step>{{Op::FieldKeyCtrl, int(Key::Down)}} << 0 << 1;
        row("field: ctrl up at the top")
            << 1000 << inView << QList<Step>{{Op::FieldKeyCtrl, int(Key::Up)}} << 0 << 0;
        row("field: down at the last row")
            << 1000 << inView << QList<Step>{{Op::SetRow, 999}, {Op::FieldKey, int(Key::Down)}}
            << 999 << lastTop;
    }
}

void TestGridCursor::moves()
{
    QFETCH(int, rows);
    QFETCH(int, inView);
    QFETCH(QList<Step>, steps);
    QFETCH(int, row);
    QFETCH(int, top);
    GridCursor cursor;
    cursor.setRowCount(rows);
    cursor.setRowsInView(inView);
    for (const Step &step : steps) {
        switch (step.op) {
        case Op::SetRow:
            cursor.setRow(step.value);
            break;
        case Op::SetTop:
            cursor.setTopRow(step.value);
            break;
        case Op::Keep:
            cursor.keepRowVisible();
            break;
        case Op::ListKey:
            cursor.listKey(Key(step.value));
            break;
        case Op::FieldKey:
            cursor.fieldKey(Key(step.value), false);
            break;
        case Op::FieldKeyCtrl:
            cursor.fieldKey(Key(step.value), true);
            break;
        }
    }
    QCOMPARE(cursor.row(), row);
    QCOMPARE(cursor.topRow(), top);
    // Whatever happened, the row is in the list and the top row within its bounds.
    QVERIFY(cursor.topRow() >= 0 && cursor.topRow() <= cursor.maxTopRow());
}

void TestGridCursor::wheelStepsAndRemainder()
{
    GridCursor cursor;
    cursor.setRowCount(10);
    cursor.setRowsInView(5);
    QVERIFY(cursor.wheel(-240)); // two steps towards the end
    QCOMPARE(cursor.row(), 2);
    QVERIFY(!cursor.wheel(60)); // half a step waits
    QVERIFY(cursor.wheel(60));
    QCOMPARE(cursor.row(), 1);
    QVERIFY(cursor.wheel(360)); // three steps, stopping at the first row
    QCOMPARE(cursor.row(), 0);
    QVERIFY(!cursor.wheel(120));
}

QTEST_GUILESS_MAIN(TestGridCursor)
#include "tst_gridcursor.moc"
