#pragma once

#include <QSize>

class QWidget;

// Window managers take a minimum size as a hint, and without one a window can be set to
// any size. A top-level window that was made smaller than its minimum size grows back to
// it; returns true when it had to.
bool growToMinimumSize(QWidget *window);

// The frame a window manager put around a shown window (outer size minus client size);
// empty while there is none or it is not known yet.
QSize windowFrameSize(const QWidget *window);

// The client-area minimum that holds a window's outer size at `outerMinimum` inside a frame
// of `frame` (its widths and heights summed); never below nothing.
QSize clientMinimum(QSize outerMinimum, QSize frame);
