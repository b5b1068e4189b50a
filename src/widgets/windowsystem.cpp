// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/windowsystem.hpp"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace calvenor::ui {

namespace {

// What xcb hands out to be freed: replies and events.
template <typename T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The 0 makes the server create an unknown atom, so XCB_ATOM_NONE means the request failed, not
// that the window manager lacks the feature; supported() tells that.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<xcb_atom_t> atomList(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!r || r->format != 32 || r->type != XCB_ATOM_ATOM) return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    return {atoms, atoms + xcb_get_property_value_length(r.get()) / 4};
}

bool contains(const std::vector<xcb_atom_t>& atoms, xcb_atom_t wanted) {
    return std::find(atoms.begin(), atoms.end(), wanted) != atoms.end();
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

// Waits for the _NET_FRAME_EXTENTS of `w` to be set, on the connection's socket, until `deadline`.
std::optional<QMargins> awaitFrameExtents(xcb_connection_t* c, xcb_window_t w, xcb_atom_t extents,
                                          const QDeadlineTimer& deadline) {
    for (;;) {
        while (Reply<xcb_generic_event_t> e{xcb_poll_for_event(c)}) {
            if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e.get());
            if (p->window == w && p->atom == extents && p->state == XCB_PROPERTY_NEW_VALUE)
                return frameExtents(c, w, extents);
        }
        const qint64 left = deadline.remainingTime();
        if (xcb_connection_has_error(c) || left == 0) return std::nullopt;
        pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
        (void)::poll(&socket, 1, static_cast<int>(left));
    }
}

} // namespace

// The prefix also matches variants such as "wayland-egl".
bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QWidget* shownToolTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) return w;
    return nullptr;
}

void beforeToolTipMoves() {
    if (!onWayland()) return;
    if (QWidget* tip = shownToolTip()) tip->hide();
}

std::optional<QMargins> requestFrameExtents(QWidget* window, int timeoutMs) {
    xcb_connection_t* qt = qtConnection();
    if (!qt) return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(qt)).data->root;
    const xcb_atom_t request = atom(qt, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(qt, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !contains(atomList(qt, root, atom(qt, "_NET_SUPPORTED")), request))
        return std::nullopt;

    const auto w = static_cast<xcb_window_t>(window->winId());
    xcb_delete_property(qt, w, extents); // an answer from an earlier showing is not this one's
    // With a reply the server has made the window and dropped the old answer, before the requests of
    // the connection below.
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));

    // Qt's event thread takes every event of Qt's connection: the answer is awaited on one of this
    // call's own to the same display, which hears of the window's property changes.
    const Connection own(xcb_connect(qgetenv("DISPLAY").constData(), nullptr));
    if (xcb_connection_has_error(own.get())) return std::nullopt;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (Reply<xcb_generic_error_t>(
            xcb_request_check(own.get(), xcb_change_window_attributes_checked(own.get(), w, XCB_CW_EVENT_MASK, &mask))))
        return std::nullopt; // another display than Qt's
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = request;
    xcb_send_event(own.get(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(own.get());
    // The manager answers at once; the cap keeps a manager that does not from holding up the window.
    return awaitFrameExtents(own.get(), w, extents, QDeadlineTimer(timeoutMs));
}

void addSkipTaskbarState(QWidget* window) {
    xcb_connection_t* c = qtConnection();
    if (!c) return;
    const auto w = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE"), skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    std::vector<xcb_atom_t> atoms = atomList(c, w, state);
    if (contains(atoms, skip)) return;
    atoms.push_back(skip);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

} // namespace calvenor::ui
