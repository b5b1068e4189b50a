// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/clickable.hpp"

#include "widgets/focus.hpp"

#include <QMouseEvent>
#include <QWidget>

namespace calvenor::ui {

// Other buttons neither arm the tracker nor disarm it.
void ClickTracker::press(const QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
}

bool ClickTracker::release(const QMouseEvent* event, const QWidget* widget) {
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
    // Any release disarms, whichever button it was and wherever it happened, so the click has to
    // be worked out beforehand. A press dragged off the widget counts for nothing.
    m_pressed = false;
    return click;
}

bool ClickTracker::clicks(const QKeyEvent* event) {
    return isActivationKey(event);
}

} // namespace calvenor::ui
