// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// What the window systems and Qt's platforms do that the windows work around, each in one place.
namespace calvenor::ui {

// The program runs on a Wayland compositor (Qt's wayland platforms), where a window cannot place itself.
bool onWayland();

// Call before QToolTip::showText moves a shown tooltip. A Wayland compositor keeps a popup where it
// opened, and Qt moves a shown tooltip rather than opening a new one: there the shown one closes at
// once, so that the next opens as a new popup where it belongs (QToolTip::hideText lets it fade out, and
// it would be moved). Elsewhere nothing.
void beforeToolTipMoves();
// Qt's tooltip while it is shown: Qt offers no handle on it but the object name of its label.
QWidget* shownToolTip();

// The frame the X11 window manager will put around the top-level `window` once it maps: asked for with
// _NET_REQUEST_FRAME_EXTENTS and read from the _NET_FRAME_EXTENTS the manager answers with, waiting at most
// `timeoutMs` (Qt learns of a frame only once the window is framed, after it maps). Nothing off X11,
// without a window manager that offers the request, or without an answer.
std::optional<QMargins> requestFrameExtents(QWidget* window, int timeoutMs = 250);

// Adds _NET_WM_STATE_SKIP_TASKBAR to the X11 window's _NET_WM_STATE before it maps (from its show event):
// Qt::Tool alone keeps a window off the task bar of only some window managers and panels. Qt keeps states
// it did not set itself when it writes the property at mapping. Nothing off X11.
void addSkipTaskbarState(QWidget* window);

} // namespace calvenor::ui
