// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/placement.hpp"

#include "widgets/windowsystem.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace calvenor::ui {

namespace {

void centreNow(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// Centres the window within the frame it is going to get, before it maps.
void centreInFrame(QWidget* window, const QMargins& margins) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame(QPoint(), window->geometry().size().grownBy(margins));
    frame.moveCenter(screen->availableGeometry().center());
    const QPoint client = frame.topLeft() + QPoint(margins.left(), margins.top());
    window->move(client - (window->geometry().topLeft() - window->pos()));
}

// Centres at each show, with the size the layout gives, inside the frame the window manager says it will
// add. Where the frame cannot be known before, a frame that turns up once the window maps moves it once
// more, so that the frame is what is centred. A Wayland compositor places windows itself.
class Centring : public QObject {
public:
    explicit Centring(QWidget* window)
        : QObject(window)
        , m_window(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) return false;
        switch (event->type()) {
        case QEvent::Show:
            if (event->spontaneous() || onWayland()) break; // spontaneous: shown again, e.g. restored
            if (QLayout* layout = m_window->layout()) layout->activate();
            m_frame = requestFrameExtents(m_window);
            if (m_frame)
                centreInFrame(m_window, *m_frame);
            else
                centreNow(m_window);
            m_framePending = true;
            break;
        case QEvent::Move: // a window manager framing the window moves it
            if (m_framePending && m_window->frameGeometry() != m_window->geometry()) {
                m_framePending = false;
                // A frame other than the one announced: centred again around what came.
                if (!m_frame || frameMargins() != *m_frame) centreNow(m_window);
            }
            break;
        case QEvent::Resize: // the window's own doing (the graph toggle): it keeps its place
        case QEvent::Hide:
            m_framePending = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMargins frameMargins() const {
        const QRect f = m_window->frameGeometry(), g = m_window->geometry();
        return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
    }

    QWidget* m_window;
    bool m_framePending = false;
    std::optional<QMargins> m_frame; // announced by the window manager before the window mapped
};

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
}

// Adds the skip-taskbar state to the window's _NET_WM_STATE before it maps; Qt keeps states it did not
// set itself when it writes the property at mapping.
void addSkipTaskbar(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const auto w = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE"),
                     skip = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;

    std::vector<xcb_atom_t> atoms;
    if (xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, state, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        if (r->format == 32 && r->type == XCB_ATOM_ATOM) {
            const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            atoms.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    for (xcb_atom_t a : atoms)
        if (a == skip) return;
    atoms.push_back(skip);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

class OffTaskbar : public QObject {
public:
    explicit OffTaskbar(QWidget* window)
        : QObject(window)
        , m_window(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window maps.
        if (watched == m_window && event->type() == QEvent::Show) addSkipTaskbar(m_window);
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

void keepCentred(QWidget* window) {
    new Centring(window);
    if (onWayland()) return;
    if (QLayout* layout = window->layout()) layout->activate();
    centreNow(window);
}

void keepOffTaskbar(QWidget* window) {
    new OffTaskbar(window);
}

} // namespace calvenor::ui
