/*
 * Computes window, frame and minimum sizes; expandedTo takes the larger width and the larger
 * height separately, so 800 x 300 against 590 x 419 gives 800 x 419.
 */
#include "windowsize.h"

#include <QWidget>

bool growToMinimumSize(QWidget *window)
{
    const QSize wanted = window->size().expandedTo(window->minimumSize());
    if (wanted == window->size())
        return false;
    window->resize(wanted);
    return true;
}

QSize windowFrameSize(const QWidget *window)
{
    return window->frameGeometry().size() - window->size();
}

QSize clientMinimum(QSize outerMinimum, QSize frame)
{
    return (outerMinimum - frame).expandedTo(QSize(0, 0));
}
