// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/focusreturn.hpp"

#include <QApplication>
#include <QTimer>

namespace calvenor::ui {

FocusReturn::FocusReturn(QWidget* parent)
    : m_window(parent ? parent->window() : nullptr)
    , m_focus(QApplication::focusWidget()) {
    if (m_focus && m_focus->window() != m_window) m_focus = nullptr;
}

FocusReturn::~FocusReturn() {
    const auto back = [window = m_window, focus = m_focus] {
        if (!window || !window->isVisible() || QApplication::activeModalWidget()) return;
        if (QApplication::activeWindow() != window) window->activateWindow();
        if (focus && !focus->hasFocus()) focus->setFocus(Qt::OtherFocusReason);
    };
    back();
    // Again once the box is gone from the screen: some window managers give the focus to none of the
    // program's windows when a box closes.
    if (m_window) QTimer::singleShot(0, m_window, back);
}

} // namespace calvenor::ui
