// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QAccessibleEvent;

namespace calvenor::ui {

// Qt's line edits put the typed characters into their text events whatever the echo mode, and screen
// readers speak what a password box's events carry. For a text event of a box that does not echo, the
// event to send in its place, with "*" for each character; nothing for any other event.
std::unique_ptr<QAccessibleEvent> maskedForReaders(QAccessibleEvent* event);

} // namespace calvenor::ui
