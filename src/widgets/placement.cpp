// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/placement.hpp"

#include "widgets/windowsystem.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <optional>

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

class OffTaskbar : public QObject {
public:
    explicit OffTaskbar(QWidget* window)
        : QObject(window)
        , m_window(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window maps.
        if (watched == m_window && event->type() == QEvent::Show) addSkipTaskbarState(m_window);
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
