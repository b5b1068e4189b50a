// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace calvenor::test {

// An Xvfb of our own on a display number it picks itself; stopped when this goes.
class PrivateXServer {
public:
    explicit PrivateXServer(int width = 1280, int height = 1024);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool running() const { return !m_display.isEmpty(); }
    // ":N", or empty when the server did not start.
    const QString& display() const { return m_display; }
    const QString& error() const { return m_error; }

private:
    pid_t m_pid = -1;
    QString m_display;
    QString m_error;
};

using WindowId = std::uint32_t;

// A client of an X server that looks at other programs' top-level windows.
class XConnection {
public:
    explicit XConnection(const QString& display);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool connected() const { return m_c != nullptr; }

    // Mapped top-level windows, oldest first; with a pid only those whose _NET_WM_PID is pid.
    std::vector<WindowId> visibleWindows(pid_t pid = 0) const;
    QString title(WindowId window) const;
    pid_t pidOf(WindowId window) const;
    // The window's rectangle in root coordinates.
    QRect geometry(WindowId window) const;
    // What the window shows, as RGB32.
    QImage grab(WindowId window) const;
    QImage grab(WindowId window, const QRect& part) const;

    // Mapped top-level client windows of pid, oldest first, whether a window manager framed them or not.
    std::vector<WindowId> clientWindows(pid_t pid) const;
    // A window the window manager leaves alone: a menu or another popup.
    bool overrideRedirect(WindowId window) const;
    // The names of the states in the window's _NET_WM_STATE.
    QStringList netWmState(WindowId window) const;
    // What a window manager's frame adds around the window (_NET_FRAME_EXTENTS); nothing without one.
    QMargins frameExtents(WindowId window) const;
    // A window manager has announced itself (_NET_SUPPORTING_WM_CHECK on the root window).
    bool windowManagerRunning() const;
    QSize screenSize() const;
    // The window that has the keyboard input focus; 0 for none, or the root window.
    WindowId inputFocus() const;

    // Report maps of top-level windows from now on (see nextMap).
    void watchMaps();
    // The next top-level window mapped since watchMaps, or 0 after timeoutMs.
    WindowId nextMap(int timeoutMs);
    // What happened to top-level windows (frames included) since watchMaps or the last call: maps and
    // moves, in order, each with the window's place at that moment.
    struct Placement {
        WindowId window;
        bool mapped; // a map; otherwise a move or resize
        QPoint position;
    };
    std::vector<Placement> takePlacements();
    // The top-level window that holds `window`: its window manager's frame, or itself.
    WindowId topLevelOf(WindowId window) const;

private:
    std::uint32_t atom(const char* name) const;

    xcb_connection_t* m_c = nullptr;
    std::uint32_t m_root = 0;
};

// Runs xdotool with the arguments on the display; true when it succeeded.
bool xdotool(const QString& display, const QStringList& arguments);

} // namespace calvenor::test
