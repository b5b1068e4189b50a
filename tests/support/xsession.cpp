// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/xsession.hpp"

#include <QProcess>

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts a private Xvfb and inspects the windows on an X display over a plain xcb connection.
// Queries send a request and wait for its reply, so each is a round trip, and a window that
// vanishes in between shows up as a null reply, not an error to the caller. The event functions
// read one shared queue: watchMaps must come first, and an event taken by nextMap or
// takePlacements is gone for the other. Except for visibleWindows, clientWindows and grab, the
// queries expect connected() to be true.
extern char** environ;

namespace calvenor::test {

namespace {

// xcb hands out replies from malloc, so they have to go back through free, not delete.
template <typename T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

} // namespace

PrivateXServer::PrivateXServer(int width, int height) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of child processes; the spawn action below lifts it
    // for the write end alone.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Xvfb writes the display number it chose to the -displayfd descriptor once it accepts clients.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                          screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], fds[1]); // keeps it open across exec
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the write end closed, the read below sees end of file as soon as Xvfb
    // exits, instead of waiting out the timeout.
    close(fds[1]);
    if (rc != 0) {
        m_pid = -1;
        close(fds[0]);
        m_error = QStringLiteral("Xvfb: %1").arg(QString::fromLocal8Bit(std::strerror(rc)));
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Collects the digits up to the newline, so "42" and a newline give display ":42". The 10
    // seconds apply to each wait for a byte, not to the whole loop.
    while (poll(&p, 1, 10000) > 0) {
        char ch;
        if (read(fds[0], &ch, 1) != 1 || ch == '\n') break;
        number += ch;
    }
    close(fds[0]);
    if (number.empty()) {
        m_error = QStringLiteral("Xvfb did not report a display");
        return;
    }
    m_display = QStringLiteral(":") + QString::fromStdString(number);
}

PrivateXServer::~PrivateXServer() {
    // Also reached when the server started but reported no display, since m_pid stays set in that
    // case.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

XConnection::XConnection(const QString& display) {
    xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that object must still be released
    // with xcb_disconnect. m_c then stays null, which is what connected() tests.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    m_c = c;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

XConnection::~XConnection() {
    if (m_c) xcb_disconnect(m_c);
}

std::uint32_t XConnection::atom(const char* name) const {
    // The 0 after the connection asks the server to create the atom if it does not exist, so a
    // result of 0 means the request itself failed.
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        m_c, xcb_intern_atom(m_c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : 0;
}

std::vector<WindowId> XConnection::visibleWindows(pid_t pid) const {
    std::vector<WindowId> out;
    if (!m_c) return out;
    // The server lists children from the bottom of the stack to the top. New windows start on top,
    // so this is their order of creation until something restacks them.
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr));
    if (!tree) return out;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int n = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < n; ++i) {
        Reply<xcb_get_window_attributes_reply_t> attrs(
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, children[i]), nullptr));
        if (!attrs || attrs->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        // A pid of 0 turns the filter off. With a filter, windows without a _NET_WM_PID are left
        // out, because pidOf returns 0 for them.
        if (pid && pidOf(children[i]) != pid) continue;
        out.push_back(children[i]);
    }
    return out;
}

QString XConnection::title(WindowId window) const {
    // Property lengths are requested in units of four bytes, so this reads at most 4096 bytes of
    // the title. A property of another type comes back with no value and gives an empty title.
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024), nullptr));
    if (!r || xcb_get_property_value_length(r.get()) == 0) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                             xcb_get_property_value_length(r.get()));
}

pid_t XConnection::pidOf(WindowId window) const {
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || xcb_get_property_value_length(r.get()) != 4) return 0;
    return static_cast<pid_t>(*static_cast<const std::uint32_t*>(xcb_get_property_value(r.get())));
}

QRect XConnection::geometry(WindowId window) const {
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr));
    if (!g) return {};
    // GetGeometry places a window relative to its parent, which is the frame once a window manager
    // has wrapped it. Translating the window's own 0,0 gives root coordinates: a client at 4,24 in
    // a borderless frame at 100,50 is found at 104,74.
    Reply<xcb_translate_coordinates_reply_t> t(
        xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr));
    return {t ? t->dst_x : g->x, t ? t->dst_y : g->y, g->width, g->height};
}

QImage XConnection::grab(WindowId window) const {
    // When the geometry is not available the rectangle is empty, and the other overload then
    // returns a null image.
    const QRect g = geometry(window);
    return grab(window, QRect(0, 0, g.width(), g.height()));
}

QImage XConnection::grab(WindowId window, const QRect& part) const {
    if (!m_c || part.isEmpty()) return {};
    // The server refuses a rectangle that reaches outside the window or the screen, and a window
    // that is not viewable; the reply is then null and so is the image.
    Reply<xcb_get_image_reply_t> r(xcb_get_image_reply(
        m_c,
        xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(part.x()),
                      static_cast<std::int16_t>(part.y()), static_cast<std::uint16_t>(part.width()),
                      static_cast<std::uint16_t>(part.height()), ~0u),
        nullptr));
    if (!r || r->depth != 24) return {};
    // Depth 24 at 32 bits a pixel, little-endian: the byte order of QImage::Format_RGB32.
    const auto* data = xcb_get_image_data(r.get());
    // Bytes per row, taken from the data itself: 20000 bytes for 50 rows give 400, which is 100
    // pixels of 4 bytes.
    const int stride = xcb_get_image_data_length(r.get()) / part.height();
    QImage image(part.size(), QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(image.scanLine(y), data + y * stride, static_cast<std::size_t>(part.width()) * 4);
    return image;
}

std::vector<WindowId> XConnection::clientWindows(pid_t pid) const {
    std::vector<WindowId> out;
    if (!m_c) return out;
    // A frame holds its client a level or two below the root window.
    const auto below = [&](auto&& self, xcb_window_t parent, int depth) -> void {
        // The lambda receives itself as `self` because it cannot refer to its own name while being
        // defined.
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr));
        if (!tree) return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            Reply<xcb_get_window_attributes_reply_t> attrs(
                xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, children[i]), nullptr));
            if (!attrs || attrs->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            // A match ends the descent, so a client's own child windows are not listed as further
            // clients. Windows of others are searched down to the third level below the root.
            if (pidOf(children[i]) == pid)
                out.push_back(children[i]);
            else if (depth < 3)
                self(self, children[i], depth + 1);
        }
    };
    below(below, m_root, 1);
    return out;
}

bool XConnection::overrideRedirect(WindowId window) const {
    Reply<xcb_get_window_attributes_reply_t> attrs(
        xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, window), nullptr));
    return attrs && attrs->override_redirect;
}

QStringList XConnection::netWmState(WindowId window) const {
    QStringList names;
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr));
    // A missing property has format 0, so a window without states gives an empty list.
    if (!r || r->format != 32) return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    for (int i = 0; i < xcb_get_property_value_length(r.get()) / 4; ++i) {
        Reply<xcb_get_atom_name_reply_t> n(xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, atoms[i]), nullptr));
        if (n)
            names << QString::fromLatin1(xcb_get_atom_name_name(n.get()), xcb_get_atom_name_name_length(n.get()));
    }
    return names;
}

QMargins XConnection::frameExtents(WindowId window) const {
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 16) return {};
    // The property's order differs from that of QMargins, which takes left, top, right, bottom:
    // values 1, 2, 20, 3 become QMargins(1, 20, 2, 3).
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    // left, right, top, bottom
    return {static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3])};
}

bool XConnection::windowManagerRunning() const {
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, m_root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr));
    return r && xcb_get_property_value_length(r.get()) == 4;
}

QSize XConnection::screenSize() const {
    // Read from the data the server sent on connecting, so it takes no round trip and does not
    // follow a later change of the screen's size.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    return {screen->width_in_pixels, screen->height_in_pixels};
}

WindowId XConnection::inputFocus() const {
    Reply<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    // "No focus" is already 0 in the protocol; the pointer-root value is not, so it has to be
    // ruled out by name.
    return r && r->focus != m_root && r->focus != XCB_INPUT_FOCUS_POINTER_ROOT ? r->focus : 0;
}

void XConnection::watchMaps() {
    // Selected on the root window, this mask reports its direct children only. Several clients may
    // select it at once, so it works beside a window manager.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
    // No reply is awaited here, so without the flush the request could stay in xcb's buffer and
    // early maps would be missed.
    xcb_flush(m_c);
}

WindowId XConnection::nextMap(int timeoutMs) {
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Empties xcb's own queue before polling, because events already read from the socket no
        // longer make the descriptor readable. Returning at the first match leaves later events
        // queued for the next call.
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            // The top bit only marks events sent by another client, so it is masked off before the
            // type is compared.
            const bool map = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const WindowId w = map ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
            const bool overrideRedirect =
                map && reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect;
            std::free(e);
            if (w && !overrideRedirect) return w;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(m_c)) return 0;
        pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
    }
}

std::vector<XConnection::Placement> XConnection::takePlacements() {
    std::vector<Placement> out;
    xcb_flush(m_c);
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
        switch (e->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            // A map event carries no position, so the server is asked for it; a window already
            // gone gives 0,0. Events that arrive during this round trip join the queue and are
            // handled by the same loop.
            out.push_back({m->window, true, geometry(m->window).topLeft()});
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            // The event's position is relative to the parent, which is the root window here, so it
            // needs no translation.
            out.push_back({c->window, false, {c->x, c->y}});
            break;
        }
        default:
            break;
        }
        std::free(e);
    }
    return out;
}

WindowId XConnection::topLevelOf(WindowId window) const {
    for (;;) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window), nullptr));
        // Stops at the child of the root window. If a query fails on the way up, the last window
        // reached is returned.
        if (!tree || tree->parent == m_root || tree->parent == XCB_WINDOW_NONE) return window;
        window = tree->parent;
    }
}

bool xdotool(const QString& display, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), arguments);
    // waitForFinished also returns false when xdotool could not be started or is still running
    // after 10 seconds.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace calvenor::test
