// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace calvenor::ui {

// What makes a click on a control that draws itself: a left press and its release inside the control,
// or an activation key (Space, Return or Enter) while it has the focus. The control passes its mouse
// and key events on and clicks when told.
class ClickTracker {
public:
    // Notes a left press.
    void press(const QMouseEvent* event);
    // Whether this release ends a click on `widget`: a left release inside it after a left press there.
    bool release(const QMouseEvent* event, const QWidget* widget);
    // Whether this key press clicks.
    static bool clicks(const QKeyEvent* event);

private:
    bool m_pressed = false;
};

} // namespace calvenor::ui
