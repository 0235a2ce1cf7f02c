/*
 * Asks an X11 window manager for a window's frame widths and waits for the reply without blocking.
 * start() checks that the question is supported, installs a native event filter, sends a client
 * message to the root window and starts a timer. Then either nativeEventFilter() sees the property
 * change and queues answered, or the timer emits unanswered. Both paths and the destructor go
 * through finish(), whose m_done flag is never reset, so one object serves one question.
 */
#include "framerequest.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <QLibrary>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>
#endif

namespace {

#if QT_CONFIG(xcb)

// The few libxcb calls needed here, taken at run time from the library that Qt's own X11
// support has loaded (nothing more to build against, and no other platform is touched),
// with the X protocol's fixed layouts of what they pass.
struct Cookie {
    // Numbers the request; the matching reply call takes it to find the answer.
    unsigned int sequence;
};
struct AtomReply {
    std::uint8_t responseType, pad;
    std::uint16_t sequence;
    std::uint32_t length, atom;
};
struct PropertyReply {
    std::uint8_t responseType, format;
    std::uint16_t sequence;
    std::uint32_t length, type, bytesAfter, valueLength;
    std::uint8_t pad[12];
    // the value follows
};
struct ScreenIterator {
    const std::uint32_t *screen; // a screen's description starts with its root window
    int rem, index;
};
struct PropertyNotifyEvent {
    std::uint8_t responseType, pad;
    std::uint16_t sequence;
    std::uint32_t window, atom, time;
};
struct ClientMessageEvent {
    std::uint8_t responseType, format;
    std::uint16_t sequence;
    std::uint32_t window, type;
    std::uint32_t data[5];
};
// The property's value is read right behind a 32-byte header and an X event is sent as 32 bytes,
// so padding in either struct would break the exchange.
static_assert(sizeof(PropertyReply) == 32 && sizeof(ClientMessageEvent) == 32);

// Event codes, predefined atoms and event masks as the X protocol fixes them.
constexpr std::uint8_t PropertyNotify = 28;
constexpr std::uint8_t ClientMessage = 33;
constexpr std::uint32_t AtomType = 4;
constexpr std::uint32_t CardinalType = 6;
constexpr std::uint32_t SubstructureNotifyMask = 1U << 19;
constexpr std::uint32_t SubstructureRedirectMask = 1U << 20;

// The functions with the connection they work on. The connection stays null until all functions
// are resolved, so it also tells whether the table can be used.
struct Xcb {
    Cookie (*internAtom)(xcb_connection_t *, std::uint8_t, std::uint16_t, const char *);
    AtomReply *(*internAtomReply)(xcb_connection_t *, Cookie, void **);
    Cookie (*getProperty)(xcb_connection_t *, std::uint8_t, std::uint32_t, std::uint32_t,
                          std::uint32_t, std::uint32_t, std::uint32_t);
    PropertyReply *(*getPropertyReply)(xcb_connection_t *, Cookie, void **);
    const void *(*getSetup)(xcb_connection_t *);
    ScreenIterator (*rootsIterator)(const void *);
    Cookie (*sendEvent)(xcb_connection_t *, std::uint8_t, std::uint32_t, std::uint32_t,
                        const char *);
    int (*flush)(xcb_connection_t *);
    xcb_connection_t *connection;

    std::uint32_t atom(const char *name) const
    {
        const auto length = static_cast<std::uint16_t>(std::strlen(name));
        // libxcb allocates replies with malloc, hence free as the deleter. The 0 in the request
        // lets the server create a name it does not know yet, so an atom of 0 comes from a failed
        // request.
        const std::unique_ptr<AtomReply, decltype(&std::free)> reply(
            internAtomReply(connection, internAtom(connection, 0, length, name), nullptr),
            &std::free);
        return reply ? reply->atom : 0;
    }

    // A property of 32-bit values, as read in one go; empty when it is not there.
    std::vector<std::uint32_t> property(std::uint32_t window, std::uint32_t name,
                                        std::uint32_t type) const
    {
        // The length of 4096 counts 32-bit units, so at most 16384 bytes are read from the start
        // of the property.
        const std::unique_ptr<PropertyReply, decltype(&std::free)> reply(
            getPropertyReply(connection, getProperty(connection, 0, window, name, type, 0, 4096),
                             nullptr),
            &std::free);
        // An absent property is answered with type 0, which fails the comparison. The format has
        // to be 32 because valueLength counts items of that width.
        if (!reply || reply->type != type || reply->format != 32)
            return {};
        const auto *values = reinterpret_cast<const std::uint32_t *>(reply.get() + 1);
        return {values, values + reply->valueLength};
    }

    std::uint32_t root() const { return *rootsIterator(getSetup(connection)).screen; }
};

const Xcb *x11()
{
    // Runs once and keeps a failure too: a first call made before the application object exists
    // would leave X11 unavailable for the rest of the run.
    static const Xcb loaded = [] {
        Xcb xcb{};
        const auto *native =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!native || !native->connection())
            return xcb;
        // QLibrary does not unload when it goes out of scope, so the resolved pointers stay valid
        // after this function.
        QLibrary library(QStringLiteral("xcb"), 1);
        const auto take = [&library](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(name));
            return function != nullptr;
        };
        if (take(xcb.internAtom, "xcb_intern_atom") &&
            take(xcb.internAtomReply, "xcb_intern_atom_reply") &&
            take(xcb.getProperty, "xcb_get_property") &&
            take(xcb.getPropertyReply, "xcb_get_property_reply") &&
            take(xcb.getSetup, "xcb_get_setup") &&
            take(xcb.rootsIterator, "xcb_setup_roots_iterator") &&
            take(xcb.sendEvent, "xcb_send_event") && take(xcb.flush, "xcb_flush"))
            xcb.connection = native->connection();
        return xcb;
    }();
    return loaded.connection ? &loaded : nullptr;
}

#endif

} // namespace

FrameRequest::FrameRequest(QWidget *window)
    : QObject(window), m_window(window), m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    // finish() runs before the signal, so an answer that arrives later is ignored and the receiver
    // gets one signal.
    connect(m_timeout, &QTimer::timeout, this, [this] {
        finish();
        Q_EMIT unanswered();
    });
}

FrameRequest::~FrameRequest()
{
    finish();
}

void FrameRequest::finish()
{
    if (m_done)
        return;
    m_done = true;
    m_timeout->stop();
    // The id is set just before the filter is installed, so zero means there is no filter to
    // remove.
    if (m_windowId != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameRequest::start(int waitMs)
{
#if QT_CONFIG(xcb)
    const Xcb *xcb = x11();
    if (!xcb)
        return false;
    // Only a running window manager that lists the question answers it; without one the
    // window has no frame and needs no answer.
    const std::uint32_t question = xcb->atom("_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<std::uint32_t> supported =
        xcb->property(xcb->root(), xcb->atom("_NET_SUPPORTED"), AtomType);
    if (question == 0 || std::find(supported.begin(), supported.end(), question) == supported.end())
        return false;
    m_extentsAtom = xcb->atom("_NET_FRAME_EXTENTS");
    // winId() creates the native window if there is none yet, which lets a window be asked about
    // before it is shown. The filter compares events with this id and the atom, so both are set
    // first.
    m_windowId = m_window->winId();
    QCoreApplication::instance()->installNativeEventFilter(this);
    ClientMessageEvent message{};
    message.responseType = ClientMessage;
    message.format = 32;
    message.window = static_cast<std::uint32_t>(m_windowId);
    message.type = question;
    // The message goes to the root window with both substructure masks, the way X clients address
    // the window manager.
    xcb->sendEvent(xcb->connection, 0, xcb->root(),
                   SubstructureNotifyMask | SubstructureRedirectMask,
                   reinterpret_cast<const char *>(&message));
    // libxcb buffers requests; without the flush the question could still be waiting here while
    // the timer runs.
    xcb->flush(xcb->connection);
    m_timeout->start(waitMs);
    return true;
#else
    Q_UNUSED(waitMs);
    return false;
#endif
}

bool FrameRequest::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#if QT_CONFIG(xcb)
    if (m_done || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const PropertyNotifyEvent *>(message);
    // The mask removes the top bit, which X sets on events made by SendEvent: 156 & 0x7f is 28, a
    // property change like any other.
    if ((event->responseType & 0x7f) != PropertyNotify || event->window != m_windowId ||
        event->atom != m_extentsAtom)
        return false;
    const Xcb *xcb = x11();
    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    const std::vector<std::uint32_t> extents =
        xcb->property(event->window, m_extentsAtom, CardinalType);
    // A removed property or one of another length is no answer; the wait goes on until the next
    // change or the timeout.
    if (extents.size() != 4)
        return false;
    finish();
    // QMargins takes left, top, right, bottom, so the middle values change places: extents 1, 2,
    // 30, 4 become left 1, top 30, right 2, bottom 4.
    const QMargins frame(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                         static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    // Answer from the event loop rather than from inside the window system's event.
    QMetaObject::invokeMethod(
        this, [this, frame] { Q_EMIT answered(frame); }, Qt::QueuedConnection);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    // False lets Qt handle the event as well.
    return false;
}
