/*
 * Works out the margins a window manager's frame adds around a top-level widget, so a caller can
 * place and size the widget before it is shown. ExpectedWindowFrame tries its sources in a fixed
 * order and returns the first that gives a frame. First is what Qt already reports through
 * ReportedWindowFrame, returned as is when non-null or when the widget is frameless. On builds and
 * sessions using X11 it then asks the window manager and polls for the answer. After that it
 * borrows the frame of the window the widget opens from, and last it computes a frame from the
 * style's title-bar and border metrics.
 */
#include "widgets/WindowFrame.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <optional>

#if defined(QLS_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
// The X11 query is compiled only when the build enables XCB and Qt itself was built with its xcb
// platform; elsewhere ExpectedWindowFrame skips straight to the opener and style steps.
#define QLS_ASK_X11_FRAME 1
#endif

namespace
{

#ifdef QLS_ASK_X11_FRAME

// Returns the atom for the name, creating it on the server if it does not exist yet, because the
// only-if-exists flag is 0; a failed round trip gives XCB_ATOM_NONE, which the caller treats as
// "cannot ask".
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t found = reply->atom;
    // XCB replies are malloc'd and owned by the caller, so they are released with free rather than
    // delete.
    std::free(reply);
    return found;
}

// Reads _NET_FRAME_EXTENTS, which stores left, right, top, bottom, and reorders it into QMargins'
// left, top, right, bottom; for example, stored values 2, 2, 30, 2 become QMargins(2, 30, 2, 2).
std::optional<QMargins> frameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents)
{
    xcb_get_property_reply_t* reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QMargins> frame;
    // Anything other than exactly four 32-bit cardinals (16 bytes) is treated as no answer yet, so
    // a property that is absent or not yet written keeps the caller polling.
    if (reply->format == 32 && reply->type == XCB_ATOM_CARDINAL && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return frame;
}

// Asks the window manager for the frame it will give the window
// (_NET_REQUEST_FRAME_EXTENTS) and waits a moment for the answer, which it
// writes on the window as _NET_FRAME_EXTENTS.
std::optional<QMargins> askX11WindowManager(QWidget* window)
{
    // Without a native X11 connection there is no one to ask, so the caller falls back to its
    // other sources.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    // Only the first screen's root window is used, both to read what the window manager supports
    // and to send the request.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (!screen || supported == XCB_ATOM_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return std::nullopt;

    // Only a window manager that says it answers is asked.
    bool answers = false;
    // Reads up to 4096 32-bit units of _NET_SUPPORTED from the root; a missing property leaves
    // answers false.
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr)) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, so it is divided by the atom size to get the number of
        // atoms.
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count && !answers; ++i)
            answers = atoms[i] == request;
        std::free(reply);
    }
    if (!answers)
        return std::nullopt;

    // winId creates the native window if it does not exist yet, so the request names a real X
    // window even before the widget is shown.
    const auto id = xcb_window_t(window->winId());
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = request;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    // Flushing sends the request before the first poll, so an answer can arrive during the wait.
    xcb_flush(c);
    // A window manager answers at once; one that is busy is not waited for long.
    constexpr int kWaitMs = 300;
    // The property is read once before any sleep, then every 5 ms until 300 ms have passed; this
    // blocks the calling thread for up to that long.
    const QDeadlineTimer deadline(kWaitMs);
    do {
        if (const std::optional<QMargins> frame = frameExtents(c, id, extents))
            return frame;
        QThread::msleep(5);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

#endif

bool framedAsUsual(const QWidget* window)
{
    // Maximised, full-screen and minimised windows are framed differently or not at all, so their
    // frame is not borrowed.
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

} // namespace

QMargins ReportedWindowFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QMargins ExpectedWindowFrame(QWidget* window)
{
    const QMargins reported = ReportedWindowFrame(window);
    // A frameless window returns whatever is reported, usually empty, without asking anyone else.
    if (!reported.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return reported;
#ifdef QLS_ASK_X11_FRAME
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (const std::optional<QMargins> frame = askX11WindowManager(window))
            return *frame;
    }
#endif
    // The opener is the top-level window of the widget's parent, not the parent itself.
    const QWidget* opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (opener && opener->isVisible() && framedAsUsual(opener)) {
        const QMargins frame = ReportedWindowFrame(opener);
        if (!frame.isNull())
            return frame;
    }
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.titleBarFlags = window->windowFlags();
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
    const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &option, window);
    // The title bar adds only to the top edge; for example, a title of 20 and a border of 4 give
    // left 4, top 24, right 4, bottom 4.
    return { border, title + border, border, border };
}
