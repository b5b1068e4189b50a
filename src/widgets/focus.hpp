// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QColor;
class QKeyEvent;
class QPainter;
class QWidget;

namespace calvenor::ui {

// A key that activates a focused control as a click does: Space, Return or Enter without modifiers
// (the keypad's Enter included), not repeated.
bool isActivationKey(const QKeyEvent* event);
// Outlines `widget` inside its edge, `width` pixels wide, in a shade of the highlight colour that stands
// out from `behind`, while it has keyboard focus (reached by Tab, Shift+Tab or a shortcut in its window);
// nothing otherwise.
void paintKeyboardFocus(QWidget* widget, QPainter& painter, const QColor& behind, int width = 1);

} // namespace calvenor::ui
