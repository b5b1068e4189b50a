// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/windowsystem.hpp"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace calvenor::ui {

namespace {

// Asks the X server and the window manager about windows over the xcb connection Qt itself uses,
// and answers two small questions of Qt. The main path is requestFrameExtents(): it looks up
// atoms, checks that the manager supports the request, clears the old answer, sends the message
// and polls through frameExtents() until the deadline. Each xcb reply is malloc'ed memory owned by
// the caller, so a Reply holds it and frees it on early returns too.
template <typename T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// The 0 makes the server create an unknown atom, so XCB_ATOM_NONE means the request failed, not
// that the window manager lacks the feature; supported() tells that.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window manager lists `wanted` in the root window's _NET_SUPPORTED.
bool supported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr));
    // A property that was never set comes back as a reply with format 0, not as a null one.
    if (!r || r->format != 32 || r->type != XCB_ATOM_ATOM) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    // The length is in bytes, four to an atom: 12 bytes hold 3 atoms.
    for (int i = 0; i < xcb_get_property_value_length(r.get()) / 4; ++i)
        if (atoms[i] == wanted) return true;
    return false;
}

std::optional<QMargins> frameExtents(xcb_connection_t* c, xcb_window_t w, xcb_atom_t extents) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Four 32-bit values make 16 bytes; an absent property has none, which keeps the caller
    // polling.
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 16) return std::nullopt;
    // The values 1, 2, 30, 4 become left 1, top 30, right 2, bottom 4.
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    // left, right, top, bottom
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

} // namespace

// The prefix also matches variants such as "wayland-egl".
bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void closeToolTip() {
    // Qt names its tooltip label so.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) w->hide();
}

std::optional<QMargins> requestFrameExtents(QWidget* window, int timeoutMs) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !supported(c, root, request)) return std::nullopt;

    // winId() creates the native window if there is none yet, so this works before the first show.
    const auto w = static_cast<xcb_window_t>(window->winId());
    xcb_delete_property(c, w, extents); // an answer from an earlier showing is not this one's
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // The manager answers at once; each look is a round trip to the server.
    const QDeadlineTimer deadline(timeoutMs);
    // Looks at least once, even with a timeout of 0, and blocks the calling thread meanwhile.
    do {
        if (const std::optional<QMargins> m = frameExtents(c, w, extents)) return m;
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

} // namespace calvenor::ui
