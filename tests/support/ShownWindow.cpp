/*
 * Asks the X server, over Qt's own XCB connection, where and how it really shows a program's
 * windows, and asks the window manager for the move a user's drag makes. Each function gives an
 * empty rect, nothing, false or null when Qt is not on X11 or a request gets no reply. settled
 * polls shownFrame against Qt's frame geometry, and shownWindow takes its place from shownOrigin.
 * Every reply is freed once its fields are copied.
 */
#include "support/ShownWindow.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace
{

xcb_connection_t* xConnection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

} // namespace

std::string rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

QRect shownFrame(const QWidget& window)
{
    xcb_connection_t* c = xConnection();
    if (!c)
        return {};
    xcb_window_t w = xcb_window_t(window.winId());
    // Climbs until the parent is the root: what is left is the top-level window the window manager
    // put around ours, or ours itself while it has no frame, which gives an empty rect.
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!tree)
            return {};
        const bool top = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (top)
            break;
        w = parent;
    }
    if (w == xcb_window_t(window.winId()))
        return {};
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g)
        return {};
    // X gives the size inside the border, so the border is added on both sides: an 800x600 window
    // with a 1-pixel border gives 802x602.
    const QRect frame(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return frame;
}

std::optional<QPoint> shownOrigin(const QWidget& window)
{
    xcb_connection_t* c = xConnection();
    if (!c)
        return std::nullopt;
    // The window's 0,0 in root coordinates: its place on screen however deeply frames nest it.
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(window.winId()), rootWindow(c), 0, 0), nullptr);
    if (!r)
        return std::nullopt;
    const QPoint origin(r->dst_x, r->dst_y);
    std::free(r);
    return origin;
}

std::optional<QRect> shownWindow(const QWidget& window)
{
    xcb_connection_t* c = xConnection();
    if (!c)
        return std::nullopt;
    const auto w = xcb_window_t(window.winId());
    xcb_get_window_attributes_reply_t* a
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    if (!a)
        return std::nullopt;
    const bool viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    if (!viewable)
        return std::nullopt;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g)
        return std::nullopt;
    // The geometry's place is relative to the frame that holds the window, so only the size is
    // kept.
    const QSize size(g->width, g->height);
    std::free(g);
    const std::optional<QPoint> origin = shownOrigin(window);
    if (!origin)
        return std::nullopt;
    return QRect(*origin, size);
}

bool moveAsTheUser(const QWidget& window, const QRect& geometry)
{
    xcb_connection_t* c = xConnection();
    if (!c)
        return false;
    const char name[] = "_NET_MOVERESIZE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.winId());
    event.type = atom->atom;
    std::free(atom);
    // As the extended window manager hints lay out _NET_MOVERESIZE_WINDOW: the first word packs
    // the gravity, the flags saying x, y, width and height are all given, and a source marked as
    // the user; words 1 to 4 carry those four values.
    constexpr uint32_t northWest = 1, xywh = 0xf << 8, fromTheUser = 2 << 12;
    event.data.data32[0] = northWest | xywh | fromTheUser;
    event.data.data32[1] = uint32_t(geometry.x());
    event.data.data32[2] = uint32_t(geometry.y());
    event.data.data32[3] = uint32_t(geometry.width());
    event.data.data32[4] = uint32_t(geometry.height());
    // Sent to the root with the substructure masks, where the window manager listens; the flush
    // sends it now rather than with a later request.
    xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return true;
}

bool settled(const QWidget& window)
{
    QDeadlineTimer deadline(10000);
    QRect last;
    int calm = 0;
    while (!deadline.hasExpired()) {
        QTest::qWait(50);
        const QRect shown = shownFrame(window);
        const bool framed = window.windowHandle() && !window.windowHandle()->frameMargins().isNull()
            && shown == window.frameGeometry();
        // Ten equal framed polls in a row succeed, about half a second: with frames A, A, A, ...
        // the count is 0 on the first (last was still empty), 1 on the second and 10 on the
        // eleventh; any change or unframed poll starts again at 0.
        calm = framed && shown == last ? calm + 1 : 0;
        last = shown;
        if (calm >= 10)
            return true;
    }
    return false;
}

QWindow* windowTakingClickAt(QPoint global)
{
    xcb_connection_t* c = xConnection();
    if (!c)
        return nullptr;
    const xcb_window_t root = rootWindow(c);
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, int16_t(global.x()), int16_t(global.y()));
    xcb_flush(c);
    // The server moves the pointer as it handles its input, after the request.
    QTest::qWait(100);
    // Down from the root through the child under the pointer, to the deepest window.
    xcb_window_t under = root;
    for (;;) {
        xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, under), nullptr);
        if (!pointer)
            return nullptr;
        const xcb_window_t child = pointer->child;
        std::free(pointer);
        // No child under the pointer: under is the deepest window there.
        if (child == XCB_NONE)
            break;
        under = child;
    }
    // Our window, or the nearest of ours that holds it.
    for (;;) {
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->handle() && xcb_window_t(window->winId()) == under)
                return window;
        }
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, under), nullptr);
        if (!tree)
            return nullptr;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        // At the root no window of this program holds the point, as when another program's window
        // lies over it.
        if (parent == XCB_NONE || parent == root)
            return nullptr;
        under = parent;
    }
}
