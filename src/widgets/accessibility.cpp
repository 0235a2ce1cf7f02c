/*
 * Gives Qt's accessibility layer interfaces for entry lists and marked windows. factory() chooses
 * the interface; a DrawGridAccessible then creates a RowAccessible when a row is first asked for
 * and hands out the same one afterwards. Rows store just their number and read text, position and
 * state from the grid at each query, so scrolling or new contents need no update here.
 */
#include "accessibility.h"

#include "drawgrid.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <unordered_map>

namespace {

const char WindowProperty[] = "tremvikAccessibleWindow";

// One row of an entry list. Rows are not objects of their own; the list's interface
// makes these on demand and keeps them until it goes.
class RowAccessible final : public QAccessibleInterface {
public:
    RowAccessible(DrawGrid *grid, int row) : m_grid(grid), m_row(row) {}

    int row() const { return m_row; }
    // The QPointer turns null when the grid is destroyed. A row kept from a longer list is invalid
    // while the grid has fewer rows and becomes valid again when it grows.
    bool isValid() const override { return m_grid && m_row < m_grid->rowCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_grid->rowText(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // cellRect() is relative to the viewport, while accessibility rectangles are in screen
        // coordinates.
        const QRect cell = m_grid->cellRect(m_row);
        return QRect(m_grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        if (!isValid())
            return s;
        const bool current = m_row == m_grid->row();
        s.selected = current;
        s.focused = current && m_grid->hasFocus();
        // With topRow() 10 and five full rows in view, rows 10 to 14 count as shown; row 9 gives
        // -1 and a partly cut row 15 gives 5, so both are offscreen.
        const int shown = m_row - m_grid->topRow();
        s.offscreen = shown < 0 || shown >= m_grid->fullRowsInView();
        return s;
    }

private:
    QPointer<DrawGrid> m_grid;
    int m_row;
};

class DrawGridAccessible final : public QAccessibleWidget {
public:
    explicit DrawGridAccessible(DrawGrid *grid) : QAccessibleWidget(grid, QAccessible::List) {}
    ~DrawGridAccessible() override
    {
        // The rows have no QObject whose destruction would clear them from Qt's cache, so the list
        // removes them by id.
        for (const auto &[row, id] : m_rows)
            QAccessible::deleteAccessibleInterface(id);
    }

    DrawGrid *grid() const { return static_cast<DrawGrid *>(widget()); }

    // An empty list keeps one row to be current, but it shows no entry.
    int childCount() const override { return grid()->hasEntries() ? grid()->rowCount() : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto found = m_rows.find(index); found != m_rows.end())
            return QAccessible::accessibleInterface(found->second);
        auto *row = new RowAccessible(grid(), index);
        // Registering hands the row to Qt's cache; the map keeps just the id. It is mutable
        // because child() is const.
        m_rows.emplace(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *row = dynamic_cast<const RowAccessible *>(child);
        // Qt caches one interface per object, so comparing pointers tells this list's rows from
        // those of another grid.
        return row && row->parent() == this ? row->row() : -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        return grid()->hasFocus() ? child(grid()->row()) : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!grid()->viewport()->rect().contains(at))
            return nullptr;
        // Below the last row rowAt() gives -1, which child() turns into a null result.
        return child(grid()->rowAt(at.y()));
    }

private:
    mutable std::unordered_map<int, QAccessible::Id> m_rows;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1StringView("DrawGrid"))
        return new DrawGridAccessible(static_cast<DrawGrid *>(widget));
    // The name must be the widget's own class, so a query under one of its base class names is
    // declined.
    if (widget->isWindow() && widget->property(WindowProperty).toBool() &&
        className == QLatin1StringView(widget->metaObject()->className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // The initialiser of a local static runs once, so repeated calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

// Call this before the window's interface is first requested: Qt caches interfaces, so a mark set
// later would go unnoticed.
void exposeAsWindow(QWidget *window)
{
    installAccessibility();
    window->setProperty(WindowProperty, true);
}
