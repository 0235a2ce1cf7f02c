/*
 * Drives DrawGrid through its public calls, through mouse and wheel events, and through the pixels
 * it renders. init() gives each test function a new, shown grid of 1000 rows and cleanup() deletes
 * it, so no selection or scroll position carries over. Signal spies count the click notifications,
 * and cell painters record which rows are drawn.
 */
#include "widgets/drawgrid.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

// The grid behaviour the window relies on: Row, TopRow, RowCount, VisibleRowCount and
// the click notification.
class TestDrawGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { delete m_grid; }
    void visibleRowsFromHeight();
    void settingRowScrollsLeastAndNotifies();
    void topRowScrollsWithoutSelecting();
    void emptyListPaintsNothing();
    void mouseAndWheel();
    void paintsOnlyVisibleRows();
    void gridLinesAreOneDevicePixel_data();
    void gridLinesAreOneDevicePixel();

private:
    DrawGrid *m_grid = nullptr;
};

void TestDrawGrid::init()
{
    m_grid = new DrawGrid;
    m_grid->resize(300, 118);
    m_grid->setRowCount(1000);
    m_grid->show();
    // When this check fails, Qt Test does not run the test function itself.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
}

void TestDrawGrid::visibleRowsFromHeight()
{
    // 22-pixel rows and a one-pixel grid line: five whole rows in 118 pixels.
    QCOMPARE(m_grid->fullRowsInView(), 5);
    QCOMPARE(m_grid->visibleRowCount(), 5);
    // Row 998 on top would leave two rows in view; 1000 rows less the 5 that fit give 995.
    m_grid->setTopRow(998);
    QCOMPARE(m_grid->topRow(), 995); // never scrolled past the last screenful
    QCOMPARE(m_grid->visibleRowCount(), 5);
    // Shortening the list also has to pull the top row back, as three rows fit without scrolling.
    m_grid->setRowCount(3);
    QCOMPARE(m_grid->topRow(), 0);
    QCOMPARE(m_grid->visibleRowCount(), 3);
}

void TestDrawGrid::settingRowScrollsLeastAndNotifies()
{
    QSignalSpy clicked(m_grid, &DrawGrid::clicked);
    m_grid->setRow(3); // visible: no scrolling
    QCOMPARE(m_grid->topRow(), 0);
    QCOMPARE(clicked.size(), 1);
    m_grid->setRow(3); // the same row: nothing
    QCOMPARE(clicked.size(), 1);
    // Scrolls as little as possible: with five rows in view, row 10 is the last one when the top
    // is 10 - 5 + 1 = 6.
    m_grid->setRow(10); // below the view: becomes the last whole row
    QCOMPARE(m_grid->topRow(), 6);
    m_grid->setRow(2); // above: becomes the top row
    QCOMPARE(m_grid->topRow(), 2);
    m_grid->setRow(1000); // outside the list: refused
    m_grid->setRow(-1);
    QCOMPARE(m_grid->row(), 2);
    // Rows 3, 10 and 2 notified once each; the repeated row and the two refused ones added
    // nothing.
    QCOMPARE(clicked.size(), 3);
}

void TestDrawGrid::topRowScrollsWithoutSelecting()
{
    QSignalSpy clicked(m_grid, &DrawGrid::clicked);
    m_grid->setTopRow(500);
    QCOMPARE(m_grid->row(), 0);
    QCOMPARE(m_grid->topRow(), 500);
    QCOMPARE(clicked.size(), 0);
}

void TestDrawGrid::emptyListPaintsNothing()
{
    int painted = 0;
    m_grid->setCellPainter([&](QPainter &, int, const QRect &, DrawGrid::CellState) { ++painted; });
    m_grid->setRowCount(0);
    // An empty list still reports one row, so the row count alone does not show that there is
    // nothing to paint.
    QCOMPARE(m_grid->rowCount(), 1);
    m_grid->grab();
    QCOMPARE(painted, 0);
}

void TestDrawGrid::mouseAndWheel()
{
    QSignalSpy clicked(m_grid, &DrawGrid::clicked);
    QSignalSpy doubleClicked(m_grid, &DrawGrid::doubleClicked);
    // Rows repeat every 23 pixels, 22 and the line, so row 2 starts at 46 and this point lies five
    // pixels inside it.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, QPoint(20, 2 * 23 + 5));
    QCOMPARE(m_grid->row(), 2);
    QCOMPARE(clicked.size(), 1);
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, QPoint(20, 2 * 23 + 5));
    QCOMPARE(clicked.size(), 2); // a click on the current row still notifies
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, QPoint(20, 2 * 23 + 5));
    QCOMPARE(doubleClicked.size(), 1);

    const auto wheel = [this](int delta) {
        // An angle delta of 120 is one wheel step, and each step moves the selection by one row:
        // from row 2, -360 leads to row 5.
        QWheelEvent event(QPointF(20, 20), m_grid->mapToGlobal(QPointF(20, 20)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_grid->viewport(), &event);
    };
    wheel(-360); // three steps down
    QCOMPARE(m_grid->row(), 5);
    wheel(120 * 10);
    QCOMPARE(m_grid->row(), 0); // stops at the first row
}

void TestDrawGrid::paintsOnlyVisibleRows()
{
    QList<int> painted;
    m_grid->setCellPainter(
        [&](QPainter &, int row, const QRect &, DrawGrid::CellState) { painted << row; });
    m_grid->setRowCount(500000);
    m_grid->setTopRow(250000);
    m_grid->grab();
    QVERIFY(!painted.isEmpty());
    // Five whole rows and at most a part of a sixth, out of half a million.
    QVERIFY(painted.size() <= 6);
    QCOMPARE(painted.first(), 250000);
}

void TestDrawGrid::gridLinesAreOneDevicePixel_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1") << qreal(1);
    QTest::newRow("1.5") << qreal(1.5);
    QTest::newRow("2") << qreal(2);
    QTest::newRow("1.25") << qreal(1.25);
}

// Drawn at a screen's scale, every grid line is one device pixel high.
void TestDrawGrid::gridLinesAreOneDevicePixel()
{
    QFETCH(qreal, scale);
    m_grid->setColWidth(280);
    QWidget *view = m_grid->viewport();
    // The image is sized in device pixels: a view 100 high becomes 150 at scale 1.5.
    QImage image((QSizeF(view->size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    view->render(&image);
    // Lines are recognised by this colour alone. No cell painter is set here that could draw in
    // it.
    const QRgb line = m_grid->palette().color(QPalette::Mid).rgb();
    QList<int> heights;
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(10, y) == line) {
            ++run;
        } else if (run > 0) {
            // A line's height is noted at the first pixel after it, so a line that touches the
            // lower edge of the image is not counted.
            heights << run;
            run = 0;
        }
    }
    // Without a least number of lines, an empty list would pass the comparison below.
    QVERIFY(heights.size() >= 4);
    QCOMPARE(heights, QList<int>(heights.size(), 1));
}

QTEST_MAIN(TestDrawGrid)
#include "tst_drawgrid.moc"
