#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

class QTimer;
class QWidget;

// Asks the window manager which frame it will put around a window that has not been shown
// yet, so that the window can be given its outer size before it first appears instead of
// being resized once the frame is there. Under X11 this is _NET_REQUEST_FRAME_EXTENTS; the
// answer arrives as a property change on the window, watched without blocking.
class FrameRequest : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit FrameRequest(QWidget *window);
    ~FrameRequest() override;

    // Sends the question; false when there is nobody to ask (no X11 connection, or no window
    // manager that answers this question), and then neither signal follows.
    bool start(int waitMs);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    // The frame's widths on each side (an undecorated window has none).
    void answered(QMargins frame);
    // No answer came within the wait.
    void unanswered();

private:
    void finish();

    QWidget *m_window;
    QTimer *m_timeout;
    quintptr m_windowId = 0;
    quint32 m_extentsAtom = 0;
    bool m_done = false;
};
