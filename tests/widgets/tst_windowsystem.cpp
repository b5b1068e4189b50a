// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/privatexmain.hpp"
#include "widgets/windowsystem.hpp"

#include <QApplication>
#include <QToolTip>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace calvenor;

// The X11 quirks, on a private X server where this test plays the window manager: the frame asked for
// before a window maps, awaited up to its cap; the skip-taskbar state beside others; Qt's tooltip found.
class WindowSystemTest : public QObject {
    Q_OBJECT

private slots:
    void frameExtents_data();
    void frameExtents();
    void skipTaskbarKeepsOtherStates();
    void toolTipFoundByItsName();
};

namespace {

// A connection of the test's own, with the few requests it makes as a window manager.
class X {
public:
    X()
        : m_c(xcb_connect(nullptr, nullptr)) {}
    ~X() { xcb_disconnect(m_c); }
    X(const X&) = delete;
    X& operator=(const X&) = delete;

    xcb_connection_t* c() const { return m_c; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root; }
    xcb_atom_t atom(const char* name) const {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return r ? r->atom : 0;
    }
    void set(xcb_window_t w, const char* property, xcb_atom_t type, const std::vector<std::uint32_t>& values) const {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom(property), type, 32, std::uint32_t(values.size()),
                            values.data());
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); // done on the server
    }
    std::vector<std::uint32_t> get(xcb_window_t w, const char* property) const {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, atom(property), XCB_ATOM_ANY, 0, 64), nullptr),
            &std::free);
        if (!r || r->format != 32) return {};
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
        return {v, v + xcb_get_property_value_length(r.get()) / 4};
    }

private:
    xcb_connection_t* m_c;
};

// Answers the first _NET_REQUEST_FRAME_EXTENTS sent to the root window, `delay` after it came, with
// `extents`; gives up as it goes.
class FakeManager {
public:
    FakeManager(std::chrono::milliseconds delay, std::vector<std::uint32_t> extents)
        : m_thread([this, delay, extents] { serve(delay, extents); }) {
        while (!m_listening)
            std::this_thread::yield();
    }
    ~FakeManager() {
        m_stop = true;
        m_thread.join();
    }
    bool asked() const { return m_asked; }

private:
    void serve(std::chrono::milliseconds delay, const std::vector<std::uint32_t>& extents) {
        X x;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x.c(), x.root(), XCB_CW_EVENT_MASK, &mask);
        const xcb_atom_t request = x.atom("_NET_REQUEST_FRAME_EXTENTS");
        m_listening = true;
        pollfd socket{xcb_get_file_descriptor(x.c()), POLLIN, 0};
        while (!m_stop) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(x.c())) {
                const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
                const bool isRequest = (e->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->type == request;
                const xcb_window_t w = m->window;
                std::free(e);
                if (!isRequest) continue;
                m_asked = true;
                std::this_thread::sleep_for(delay);
                x.set(w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, extents);
                return;
            }
            (void)poll(&socket, 1, 50);
        }
    }

    std::atomic<bool> m_listening = false;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_asked = false;
    std::thread m_thread;
};

} // namespace

void WindowSystemTest::frameExtents_data() {
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered at once") << true << 0 << true;
    QTest::newRow("answered within the cap") << true << 60 << true;
    QTest::newRow("answered after the cap") << true << 600 << false;
    QTest::newRow("request not offered") << false << 0 << false;
}

// The answer that comes within the cap is the frame (left, right, top, bottom in the property); an earlier
// showing's answer on the window is not taken for it.
void WindowSystemTest::frameExtents() {
    QFETCH(bool, offered);
    QFETCH(int, delayMs);
    QFETCH(bool, answered);
    const X x;
    x.set(x.root(), "_NET_SUPPORTED", XCB_ATOM_ATOM,
          {offered ? x.atom("_NET_REQUEST_FRAME_EXTENTS") : x.atom("_NET_WM_STATE")});
    QWidget window;
    window.resize(200, 100);
    x.set(static_cast<xcb_window_t>(window.winId()), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {9, 9, 9, 9});

    std::optional<QMargins> frame;
    {
        const FakeManager manager(std::chrono::milliseconds(delayMs), {1, 2, 20, 3});
        frame = ui::requestFrameExtents(&window);
        QCOMPARE(manager.asked(), offered);
    }
    QCOMPARE(frame.has_value(), answered);
    if (answered) QCOMPARE(*frame, QMargins(1, 20, 2, 3));
}

// The state goes in once, after the states already there.
void WindowSystemTest::skipTaskbarKeepsOtherStates() {
    const X x;
    QWidget window;
    const auto w = static_cast<xcb_window_t>(window.winId());
    x.set(w, "_NET_WM_STATE", XCB_ATOM_ATOM, {x.atom("_NET_WM_STATE_ABOVE")});
    ui::addSkipTaskbarState(&window);
    ui::addSkipTaskbarState(&window);
    QCOMPARE(x.get(w, "_NET_WM_STATE"),
             (std::vector<std::uint32_t>{x.atom("_NET_WM_STATE_ABOVE"), x.atom("_NET_WM_STATE_SKIP_TASKBAR")}));
}

// Qt's tooltip is still the top-level label of the name looked for (otherwise the tooltip would not open anew
// on Wayland); off Wayland it is left to move.
void WindowSystemTest::toolTipFoundByItsName() {
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(ui::shownToolTip(), nullptr);
    QToolTip::showText(window.mapToGlobal(QPoint(10, 10)), QStringLiteral("读数"), &window);
    QTRY_VERIFY(QToolTip::isVisible());
    QWidget* tip = ui::shownToolTip();
    QVERIFY2(tip, "Qt's tooltip label is no longer named qtooltip_label");
    QCOMPARE(QToolTip::text(), QStringLiteral("读数"));
    ui::beforeToolTipMoves();
    QVERIFY(tip->isVisible());
    QToolTip::hideText();
}

CALVENOR_MAIN_ON_PRIVATE_X(WindowSystemTest, false)
#include "tst_windowsystem.moc"
