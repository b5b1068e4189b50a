// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace calvenor::ui {

// Places a top-level window in the middle of its screen, its frame included, each time it is shown:
// before it maps, within the frame the window manager announces; where none is announced, once more when
// a frame turns up around it. Nothing on Wayland, where the compositor places windows.
void keepCentred(QWidget* window);

// Keeps a Qt::Tool window out of the task bar: the tool type alone is not enough for every window
// manager and panel on X11, so the window also carries the _NET_WM_STATE_SKIP_TASKBAR state.
void keepOffTaskbar(QWidget* window);

} // namespace calvenor::ui
