/*
 * Measures and draws runs of entry text with three fonts made once from the list's font. Both
 * textWidth and paint pick the font through fontFor by point size, so a layout computed with
 * widthFunction() fits what is painted later.
 */
#include "entrypainter.h"

#include "fonts.h"

#include <QFontMetrics>
#include <QPainter>

EntryPainter::EntryPainter(const QFont &listFont)
    : m_number(listFont), m_list(listFont), m_comment(listFont)
{
    m_number.setPixelSize(pointsToPixels(NumberPoints));
    m_list.setPixelSize(pointsToPixels(ListPoints));
    m_comment.setPixelSize(pointsToPixels(CommentPoints));
}

const QFont &EntryPainter::fontFor(int points) const
{
    if (points == NumberPoints)
        return m_number;
    if (points == CommentPoints)
        return m_comment;
    // A size that is neither of the two above falls back to the list font.
    return m_list;
}

int EntryPainter::textWidth(QStringView text, int points) const
{
    return QFontMetrics(fontFor(points)).horizontalAdvance(text.toString());
}

TextWidth EntryPainter::widthFunction() const
{
    // The function keeps a pointer to this painter and must not be called after the painter is
    // gone.
    return [this](QStringView text, int points) { return textWidth(text, points); };
}

QColor EntryPainter::colorOf(RunColor color)
{
    switch (color) {
    case RunColor::Red:
        return {255, 0, 0};
    case RunColor::Green:
        return {0, 128, 0};
    case RunColor::Black:
        return {0, 0, 0};
    case RunColor::Navy:
        return {0, 0, 128};
    case RunColor::Blue:
        return {0, 0, 255};
    case RunColor::Maroon:
        return {128, 0, 0};
    }
    // A value not handled above gives an invalid QColor.
    return {};
}

void EntryPainter::paint(QPainter &painter, const QRect &cell, const QColor &background,
                         const std::vector<DrawnRun> &runs) const
{
    // The background covers the whole cell first, so that nothing of an earlier row shows between
    // the runs.
    painter.fillRect(cell, background);
    for (const DrawnRun &run : runs) {
        const QFont &font = fontFor(run.points);
        painter.setFont(font);
        painter.setPen(colorOf(run.color));
        // Runs are placed by their top-left corner; text is drawn on its baseline.
        const QFontMetrics metrics(font);
        painter.drawText(QPoint(cell.left() + run.x, cell.top() + run.y + metrics.ascent()),
                         run.text);
    }
}
