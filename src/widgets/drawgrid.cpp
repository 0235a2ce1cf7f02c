#include "drawgrid.h"

#include "accessibility.h"

#include <QAccessible>

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

DrawGrid::DrawGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    installAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    followThePalette();
    updateScrollBar();
}

QColor DrawGrid::rowBackgroundFor(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    // Light enough for navy and maroon text (about 7:1 and more against it).
    return base.lightnessF() >= 0.85 ? base : QColor(Qt::white);
}

QColor DrawGrid::rowBackground() const
{
    return rowBackgroundFor(palette());
}

void DrawGrid::followThePalette()
{
    QPalette rows = viewport()->palette();
    rows.setColor(QPalette::Base, rowBackground());
    // The grid lines stay a mid grey on the light rows whatever the theme's Mid is.
    rows.setColor(QPalette::Mid, rowBackground() == palette().color(QPalette::Base)
                                     ? palette().color(QPalette::Mid)
                                     : QColor(160, 160, 160));
    viewport()->setPalette(rows);
}

bool DrawGrid::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const int row = rowAt(help->pos().y());
    const QString tip = row >= 0 ? rowToolTip(row, help->pos().x()) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, viewport());
    }
    return true;
}

void DrawGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followThePalette();
}

int DrawGrid::fullRowsInView() const
{
    // A row is whole when its cell fits; the grid line under the last one may be cut.
    return std::max(0, (viewport()->height() + GridLineWidth) / rowPitch());
}

int DrawGrid::visibleRowCount() const
{
    return std::min(fullRowsInView(), rowCount() - topRow());
}

template <typename Change> void DrawGrid::apply(Change change)
{
    // The view's height as the widget has it now, as every rule reads it.
    m_cursor.setRowsInView(fullRowsInView());
    const int row = m_cursor.row();
    const int top = m_cursor.topRow();
    change(m_cursor);
    if (m_cursor.topRow() != top) {
        updateScrollBar();
        viewport()->update();
    } else if (m_cursor.row() != row) {
        updateRow(row);
        updateRow(m_cursor.row());
    }
    if (m_cursor.row() != row) {
        announceRow();
        Q_EMIT clicked();
    }
}

// A screen reader follows the current row: it is the list's selection, and its focus
// while the list has the keyboard focus.
void DrawGrid::announceRow()
{
    if (!QAccessible::isActive() || m_emptyList)
        return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(row());
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row());
        QAccessible::updateAccessibility(&focus);
    }
}

void DrawGrid::setRow(int row)
{
    apply([row](GridCursor &cursor) { cursor.setRow(row); });
}

void DrawGrid::setTopRow(int top)
{
    apply([top](GridCursor &cursor) { cursor.setTopRow(top); });
}

void DrawGrid::keepRowVisible()
{
    apply([](GridCursor &cursor) { cursor.keepRowVisible(); });
}

void DrawGrid::fieldKey(GridCursor::Key key, bool ctrl)
{
    apply([key, ctrl](GridCursor &cursor) { cursor.fieldKey(key, ctrl); });
}

void DrawGrid::setRowCount(int count)
{
    m_emptyList = count <= 0;
    m_cursor.setRowCount(count);
    updateScrollBar();
    viewport()->update();
}

void DrawGrid::syncRowsInView()
{
    m_cursor.setRowsInView(fullRowsInView());
    updateScrollBar();
}

void DrawGrid::setDefaultRowHeight(int height)
{
    m_rowHeight = std::max(1, height);
    syncRowsInView();
    viewport()->update();
}

void DrawGrid::setColWidth(int width)
{
    if (width == m_colWidth)
        return;
    m_colWidth = width;
    viewport()->update();
}

int DrawGrid::rowAt(int y) const
{
    if (y < 0)
        return -1;
    const int row = topRow() + y / rowPitch();
    return row < rowCount() ? row : -1;
}

QRect DrawGrid::cellRect(int row) const
{
    return {0, (row - topRow()) * rowPitch(), m_colWidth, m_rowHeight};
}

void DrawGrid::updateRow(int row)
{
    if (row >= topRow() && row <= topRow() + fullRowsInView())
        viewport()->update(cellRect(row).adjusted(0, 0, 0, GridLineWidth));
}

void DrawGrid::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    m_syncingScrollBar = true;
    bar->setRange(0, m_cursor.maxTopRow());
    bar->setPageStep(std::max(1, fullRowsInView()));
    bar->setSingleStep(1);
    bar->setValue(topRow());
    m_syncingScrollBar = false;
}

void DrawGrid::scrollContentsBy(int, int)
{
    if (m_syncingScrollBar)
        return;
    if (m_cursor.setTopRow(verticalScrollBar()->value()))
        viewport()->update();
}

void DrawGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const int height = viewport()->height();
    // A cosmetic pen is one device pixel wide at any scale; a filled one-pixel rectangle
    // would be 1 or 2 pixels by where it falls at a scale of 1.5.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPen linePen(viewport()->palette().color(QPalette::Mid), 0);
    for (int row = topRow(), y = 0; row < rowCount() && y < height; ++row, y += rowPitch()) {
        const QRect cell(0, y, m_colWidth, m_rowHeight);
        if (!dirty.intersects(cell.adjusted(0, 0, 0, GridLineWidth)))
            continue;
        if (m_painter && !m_emptyList) {
            CellState state;
            if (row == this->row()) {
                state |= Selected;
                if (hasFocus())
                    state |= Focused;
            }
            painter.save();
            painter.setClipRect(cell);
            m_painter(painter, row, cell, state);
            painter.restore();
        }
        painter.setPen(linePen);
        painter.drawLine(0, y + m_rowHeight, m_colWidth - 1, y + m_rowHeight);
    }
}

void DrawGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    syncRowsInView();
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
    if (row != this->row())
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
    const int delta = event->angleDelta().y();
    apply([delta](GridCursor &cursor) { cursor.wheel(delta); });
    event->accept();
}

void DrawGrid::keyPressEvent(QKeyEvent *event)
{
    static const std::pair<int, GridCursor::Key> keys[] = {
        {Qt::Key_Up, GridCursor::Key::Up},         {Qt::Key_Down, GridCursor::Key::Down},
        {Qt::Key_PageUp, GridCursor::Key::PageUp}, {Qt::Key_PageDown, GridCursor::Key::PageDown},
        {Qt::Key_Home, GridCursor::Key::Home},     {Qt::Key_End, GridCursor::Key::End},
    };
    for (const auto &[code, key] : keys) {
        if (event->key() == code) {
            apply([key = key](GridCursor &cursor) { cursor.listKey(key); });
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void DrawGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    announceRow();
    updateRow(row());
}

void DrawGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateRow(row());
}
