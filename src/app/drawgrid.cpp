/*
 * Shows a one-column list of equally high rows, drawing just those in view through a painter
 * callback. Mouse, wheel and keys all move the current row through setRow(), which scrolls it into
 * view and emits clicked(). The scroll bar counts rows, not pixels, and mirrors m_topRow: code
 * changes go out through updateScrollBar(), the user's scrolling comes back through
 * scrollContentsBy(). There is always at least one row, even for an empty list, so row 0 is a
 * valid current row.
 */
#include "drawgrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

DrawGrid::DrawGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateScrollBar();
}

int DrawGrid::fullRowsInView() const
{
    // A row is whole when its cell fits; the grid line under the last one may be cut.
    return std::max(0, (viewport()->height() + GridLineWidth) / rowPitch());
}

int DrawGrid::visibleRowCount() const
{
    return std::min(fullRowsInView(), m_rowCount - m_topRow);
}

// The last page stays full: with 100 rows and 10 in view the limit is 90. Counting at least one
// row in view keeps the limit at the last row when the viewport is too low for a whole one.
int DrawGrid::maxTopRow() const
{
    return std::max(0, m_rowCount - std::max(1, fullRowsInView()));
}

// Does nothing, and emits nothing, for the current row or one out of range; callers clamp first if
// they want the nearest row.
void DrawGrid::setRow(int row)
{
    if (row == m_row || row < 0 || row >= m_rowCount)
        return;
    const int previous = m_row;
    m_row = row;
    // Scrolls no further than needed: with top row 0 and 10 rows in view, row 12 gives top row 3
    // and becomes the last whole row.
    const int inView = std::max(1, fullRowsInView());
    if (row < m_topRow)
        setTopRow(row);
    else if (row >= m_topRow + inView)
        setTopRow(row - inView + 1);
    updateRow(previous);
    updateRow(row);
    Q_EMIT clicked();
}

void DrawGrid::setTopRow(int top)
{
    top = std::clamp(top, 0, maxTopRow());
    if (top == m_topRow)
        return;
    m_topRow = top;
    updateScrollBar();
    viewport()->update();
}

void DrawGrid::setRowCount(int count)
{
    // An empty list keeps one blank row that the painter callback is not called for. The count
    // must be set before the two limits below, which are computed from it.
    m_emptyList = count <= 0;
    m_rowCount = std::max(1, count);
    m_row = std::min(m_row, m_rowCount - 1);
    m_topRow = std::min(m_topRow, maxTopRow());
    updateScrollBar();
    viewport()->update();
}

void DrawGrid::setDefaultRowHeight(int height)
{
    // A height of at least 1 keeps the row pitch, which other methods divide by, above zero.
    m_rowHeight = std::max(1, height);
    updateScrollBar();
    viewport()->update();
}

void DrawGrid::setColWidth(int width)
{
    if (width == m_colWidth)
        return;
    m_colWidth = width;
    viewport()->update();
}

// Takes a viewport position and also finds a row cut off at the bottom; a grid line belongs to the
// row above it. With top row 5 and a pitch of 20, y = 45 gives row 7. Below the last row the
// result is -1.
int DrawGrid::rowAt(int y) const
{
    if (y < 0)
        return -1;
    const int row = m_topRow + y / rowPitch();
    return row < m_rowCount ? row : -1;
}

QRect DrawGrid::cellRect(int row) const
{
    return {0, (row - m_topRow) * rowPitch(), m_colWidth, m_rowHeight};
}

void DrawGrid::updateRow(int row)
{
    // The upper bound is inclusive because a partly visible row may follow the whole ones.
    if (row >= m_topRow && row <= m_topRow + fullRowsInView())
        viewport()->update(cellRect(row).adjusted(0, 0, 0, GridLineWidth));
}

void DrawGrid::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    // Setting the range or value can make the bar call scrollContentsBy() at once; the flag stops
    // that call from overwriting m_topRow with a value from halfway through the update.
    m_syncingScrollBar = true;
    bar->setRange(0, maxTopRow());
    bar->setPageStep(std::max(1, fullRowsInView()));
    bar->setSingleStep(1);
    bar->setValue(m_topRow);
    m_syncingScrollBar = false;
}

// The pixel offsets are ignored, since the bar's value is itself the top row. The current row
// stays where it is and may scroll out of view.
void DrawGrid::scrollContentsBy(int, int)
{
    if (m_syncingScrollBar)
        return;
    const int value = verticalScrollBar()->value();
    if (value != m_topRow) {
        m_topRow = std::clamp(value, 0, maxTopRow());
        viewport()->update();
    }
}

void DrawGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const int height = viewport()->height();
    const QColor lineColor = palette().color(QPalette::Mid);
    // Starts at the top row and stops at the viewport's lower edge, so the cost depends on the
    // screen and not on the length of the list.
    for (int row = m_topRow, y = 0; row < m_rowCount && y < height; ++row, y += rowPitch()) {
        const QRect cell(0, y, m_colWidth, m_rowHeight);
        if (!dirty.intersects(cell.adjusted(0, 0, 0, GridLineWidth)))
            continue;
        if (m_painter && !m_emptyList) {
            CellState state;
            if (row == m_row) {
                state |= Selected;
                if (hasFocus())
                    state |= Focused;
            }
            // The clip keeps long text inside its cell, and save and restore keep the callback's
            // pen, font or clip from reaching the next row.
            painter.save();
            painter.setClipRect(cell);
            m_painter(painter, row, cell, state);
            painter.restore();
        }
        painter.fillRect(0, y + m_rowHeight, m_colWidth, GridLineWidth, lineColor);
    }
}

void DrawGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A taller viewport lowers the limit: at top row 90 of 100, growing from 10 to 20 rows in view
    // moves the top to 80.
    m_topRow = std::min(m_topRow, maxTopRow());
    updateScrollBar();
}

void DrawGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0)
        return;
    // setRow() is silent for the current row, so the signal is emitted here instead; either way
    // one press gives one clicked().
    if (row != m_row)
        setRow(row);
    else
        Q_EMIT clicked();
}

void DrawGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The first press has normally made the row current already.
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0)
        return;
    setRow(row);
    Q_EMIT doubleClicked();
}

void DrawGrid::wheelEvent(QWheelEvent *event)
{
    // Each step of the wheel moves the current row by one, like Up and Down.
    m_wheelRemainder += event->angleDelta().y();
    // Fine-grained wheels send less than a full step of 120 at a time, so the rest is carried
    // over: three turns of 50 make 150, which moves one row up and leaves 30.
    while (std::abs(m_wheelRemainder) >= 120) {
        const int step = m_wheelRemainder > 0 ? -1 : 1;
        m_wheelRemainder += step * 120;
        setRow(std::clamp(m_row + step, 0, m_rowCount - 1));
    }
    event->accept();
}

void DrawGrid::keyPressEvent(QKeyEvent *event)
{
    // Near the end of the list fewer rows are visible, so a page is shorter there; it is never
    // less than one row.
    const int page = std::max(1, visibleRowCount());
    int target = m_row;
    switch (event->key()) {
    case Qt::Key_Up:
        target = m_row - 1;
        break;
    case Qt::Key_Down:
        target = m_row + 1;
        break;
    case Qt::Key_PageUp:
        target = m_row - page;
        break;
    case Qt::Key_PageDown:
        target = m_row + page;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = m_rowCount - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Clamping makes a long jump land on the first or last row; setRow() would ignore a target
    // outside the list.
    setRow(std::clamp(target, 0, m_rowCount - 1));
    event->accept();
}

void DrawGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The current row is painted differently with focus, so it alone needs repainting here and in
    // focusOutEvent().
    updateRow(m_row);
}

void DrawGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateRow(m_row);
}
