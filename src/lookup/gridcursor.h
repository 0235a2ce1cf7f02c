#pragma once

// The selection and scrolling of a list of rows, apart from the widget that draws them:
// the current row, the first row shown, the number of rows and how many whole rows the
// widget shows. Every rule that moves them lives here, so that tests reach them without a
// window and the widget only draws.
class GridCursor {
public:
    enum class Key { Up, Down, PageUp, PageDown, Home, End };

    int row() const { return m_row; }
    int topRow() const { return m_topRow; }
    int rowCount() const { return m_rowCount; }
    // Rows shown from topRow() down that hold an entry.
    int visibleRowCount() const;
    // The highest top row: the last screenful shows full.
    int maxTopRow() const;

    // The rows the widget shows, when its size changes; the top row stays within bounds.
    void setRowsInView(int rows);
    // An empty list keeps one row, as a list needs a current row.
    void setRowCount(int count);
    // Makes `row` current and shows it with the least scrolling. False when nothing
    // changed (the same row, or one outside the list).
    bool setRow(int row);
    // Scrolls without changing the current row, within 0 to maxTopRow(). False when
    // nothing changed.
    bool setTopRow(int top);

    // After a lookup, a jump or a search moved the row: the row becomes the first shown
    // when it lay above the view, and near the end the last screenful fills the view.
    void keepRowVisible();

    // The list's own keys: one row, one page, the first or the last row.
    bool listKey(Key key);
    // The keys of the headword and phrase fields: Up and Down move the row (with Ctrl they
    // scroll), Page Up and Page Down move a page less one. Home and End are the field's.
    bool fieldKey(Key key, bool ctrl);
    // A turn of the wheel, in eighths of a degree: each whole step of 120 moves the row by
    // one, like Up and Down; the remainder waits for the next turn.
    bool wheel(int angleDelta);

private:
    int m_row = 0;
    int m_topRow = 0;
    int m_rowCount = 1;
    int m_rowsInView = 0;
    int m_wheelRemainder = 0;
};
