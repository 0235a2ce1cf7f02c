#pragma once

#include "lookup/gridcursor.h"

#include <QAbstractScrollArea>
#include <QFlags>

#include <functional>

// A one-column list of owner-drawn rows of fixed height with horizontal grid lines,
// a selected row (row()) and a first visible row (topRow()). Only the visible rows are
// painted, so a list of a million rows costs what a list of fifty does. Which row is
// current and which is shown first is the GridCursor's business; the widget draws them.
class DrawGrid final : public QAbstractScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrawGrid)

public:
    enum CellStateFlag { Selected = 0x1, Focused = 0x2 };
    Q_DECLARE_FLAGS(CellState, CellStateFlag)
    using CellPainter = std::function<void(QPainter &, int row, const QRect &cell, CellState)>;
    using RowText = std::function<QString(int row)>;
    // The tool tip at x (from the list's left edge) in a row; empty for none.
    using RowToolTip = std::function<QString(int row, int x)>;

    static constexpr int GridLineWidth = 1;

    explicit DrawGrid(QWidget *parent = nullptr);

    int row() const { return m_cursor.row(); }
    int topRow() const { return m_cursor.topRow(); }
    int rowCount() const { return m_cursor.rowCount(); }
    const GridCursor &cursor() const { return m_cursor; }
    int colWidth() const { return m_colWidth; }
    // Rows fully visible from topRow() down, as the grid draws them.
    int visibleRowCount() const;
    // Rows that fit fully into the grid's viewport.
    int fullRowsInView() const;

    // Makes `row` current and shows it with the least scrolling, then emits clicked().
    // Setting the current row again, or a row outside the list, does nothing.
    void setRow(int row);
    // GridCursor::keepRowVisible() and GridCursor::fieldKey(), shown.
    void keepRowVisible();
    void fieldKey(GridCursor::Key key, bool ctrl);
    // Scrolls without changing the current row.
    void setTopRow(int top);
    // An empty list keeps one empty row, as the grid needs a current row.
    void setRowCount(int count);
    void setDefaultRowHeight(int height);
    void setColWidth(int width);
    void setCellPainter(CellPainter painter) { m_painter = std::move(painter); }
    // What a screen reader reads for a row (the list is exposed as a list of its rows).
    void setRowText(RowText text) { m_rowText = std::move(text); }
    QString rowText(int row) const { return m_rowText ? m_rowText(row) : QString(); }
    void setRowToolTip(RowToolTip tip) { m_rowToolTip = std::move(tip); }
    QString rowToolTip(int row, int x) const
    {
        return m_rowToolTip && !m_emptyList ? m_rowToolTip(row, x) : QString();
    }
    bool hasEntries() const { return !m_emptyList; }

    // The background of the rows: the entry colours (black headwords, navy translations,
    // maroon notes) were chosen for a light window background, so a theme's dark one
    // gives way to white; a light one is kept. The empty part of the list shares it.
    QColor rowBackground() const;
    static QColor rowBackgroundFor(const QPalette &palette);

    // The row at a viewport position, or -1.
    int rowAt(int y) const;
    QRect cellRect(int row) const;

Q_SIGNALS:
    // Raised on every change of the current row and on every click on a row.
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    int rowPitch() const { return m_rowHeight + GridLineWidth; }
    // Runs a change of the cursor and shows it: repaints what moved, keeps the scroll bar
    // in step and emits clicked() when the row changed.
    template <typename Change> void apply(Change change);
    void syncRowsInView();
    void updateScrollBar();
    void updateRow(int row);

    void announceRow();
    void followThePalette();

    CellPainter m_painter;
    RowText m_rowText;
    RowToolTip m_rowToolTip;
    GridCursor m_cursor;
    bool m_emptyList = true;
    int m_rowHeight = 22;
    int m_colWidth = 64;
    bool m_syncingScrollBar = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DrawGrid::CellState)
