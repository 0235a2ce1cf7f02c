#include "gridcursor.h"

#include <algorithm>
#include <cstdlib>

int GridCursor::visibleRowCount() const
{
    return std::min(m_rowsInView, m_rowCount - m_topRow);
}

int GridCursor::maxTopRow() const
{
    return std::max(0, m_rowCount - std::max(1, m_rowsInView));
}

void GridCursor::setRowsInView(int rows)
{
    m_rowsInView = std::max(0, rows);
    m_topRow = std::min(m_topRow, maxTopRow());
}

void GridCursor::setRowCount(int count)
{
    m_rowCount = std::max(1, count);
    m_row = std::min(m_row, m_rowCount - 1);
    m_topRow = std::min(m_topRow, maxTopRow());
}

bool GridCursor::setRow(int row)
{
    if (row == m_row || row < 0 || row >= m_rowCount)
        return false;
    m_row = row;
    const int inView = std::max(1, m_rowsInView);
    if (row < m_topRow)
        setTopRow(row);
    else if (row >= m_topRow + inView)
        setTopRow(row - inView + 1);
    return true;
}

bool GridCursor::setTopRow(int top)
{
    top = std::clamp(top, 0, maxTopRow());
    if (top == m_topRow)
        return false;
    m_topRow = top;
    return true;
}

void GridCursor::keepRowVisible()
{
    if (m_topRow > m_row)
        setTopRow(m_row);
    if (m_rowCount - m_topRow < m_rowsInView)
        setTopRow(std::max(0, m_rowCount - m_rowsInView));
}

bool GridCursor::listKey(Key key)
{
    const int page = std::max(1, visibleRowCount());
    int target = m_row;
    switch (key) {
    case Key::Up:
        target = m_row - 1;
        break;
    case Key::Down:
        target = m_row + 1;
        break;
    case Key::PageUp:
        target = m_row - page;
        break;
    case Key::PageDown:
        target = m_row + page;
        break;
    case Key::Home:
        target = 0;
        break;
    case Key::End:
        target = m_rowCount - 1;
        break;
    }
    return setRow(std::clamp(target, 0, m_rowCount - 1));
}

bool GridCursor::fieldKey(Key key, bool ctrl)
{
    const int visible = visibleRowCount();
    switch (key) {
    case Key::Up:
        if (ctrl)
            return m_topRow > 0 && setTopRow(m_topRow - 1);
        return m_row > 0 && setRow(m_row - 1);
    case Key::Down:
        if (ctrl)
            return m_topRow + visible < m_rowCount && setTopRow(m_topRow + 1);
        return m_row < m_rowCount - 1 && setRow(m_row + 1);
    case Key::PageUp:
        return setRow(m_row < visible ? 0 : m_row - visible + 1);
    case Key::PageDown:
        return setRow(m_row + visible < m_rowCount ? m_row + visible - 1 : m_rowCount - 1);
    case Key::Home:
    case Key::End:
        return false;
    }
    return false;
}

bool GridCursor::wheel(int angleDelta)
{
    bool moved = false;
    m_wheelRemainder += angleDelta;
    while (std::abs(m_wheelRemainder) >= 120) {
        const int step = m_wheelRemainder > 0 ? -1 : 1;
        m_wheelRemainder += step * 120;
        moved = setRow(std::clamp(m_row + step, 0, m_rowCount - 1)) || moved;
    }
    return moved;
}
