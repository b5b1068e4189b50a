// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

namespace calvenor::ui {

// While it lives, a modal box of `parent` is open: at its end the keyboard focus goes back to the window
// and the control that had it, also where the window manager would keep it.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* parent);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

} // namespace calvenor::ui
