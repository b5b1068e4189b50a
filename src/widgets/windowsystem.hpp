// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace calvenor::ui {

// The program runs on a Wayland compositor (Qt's wayland platforms), where a window cannot place itself.
bool onWayland();

// Closes the shown tooltip at once, so that the next one opens as a new popup (QToolTip::hideText lets a
// tooltip fade out and would move it instead).
void closeToolTip();

// The frame the X11 window manager will put around the top-level `window` once it maps: asked for with
// _NET_REQUEST_FRAME_EXTENTS and read from the _NET_FRAME_EXTENTS the manager answers with, waiting at most
// `timeoutMs`. Nothing off X11, without a window manager that offers the request, or without an answer.
std::optional<QMargins> requestFrameExtents(QWidget* window, int timeoutMs = 250);

} // namespace calvenor::ui
