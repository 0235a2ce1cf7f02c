#pragma once

#include "lookup/entrylayout.h"

#include <QColor>
#include <QFont>

#include <array>

class QPainter;
class QRect;

// Paints laid-out entry rows with the list's font face at the sizes the runs ask for.
class EntryPainter {
public:
    explicit EntryPainter(const QFont &listFont);

    int textWidth(QStringView text, int points) const;
    TextWidth widthFunction() const;
    void paint(QPainter &painter, const QRect &cell, const QColor &background,
               const std::vector<DrawnRun> &runs) const;

    static QColor colorOf(RunColor color);

private:
    const QFont &fontFor(int points) const;

    QFont m_number, m_list, m_comment;
};
