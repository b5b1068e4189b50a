// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QMenu;
class QObject;
class QPoint;
class QWidget;

namespace calvenor::ui {

// Calls `show` each time a context menu is asked for over `widget`, with where (in `widget`) and whether
// it came from the keyboard (the menu key or Shift+F10) rather than from the right mouse button, as the
// event's reason says. Ends with `context`.
void onContextMenu(QWidget* widget, QObject* context, std::function<void(const QPoint& at, bool byKeyboard)> show);

// A context menu opened from the keyboard starts on its first item, as a screen reader then hears the
// menu open, and once it closes the reader is told of the control the keyboard goes back to; one opened
// by the mouse starts on none, as always. Call before exec().
void startOnFirstItem(QMenu* menu, bool byKeyboard);

} // namespace calvenor::ui
