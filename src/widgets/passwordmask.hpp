// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QString;

namespace calvenor::ui {

// Qt's line edits put the typed characters into their text events whatever the echo mode, and screen
// readers speak what a password box's events carry. For a text event of a box that does not echo, the
// event to send in its place, with "*" for each character; nothing for any other event.
std::unique_ptr<QAccessibleEvent> maskedForReaders(QAccessibleEvent* event);

// A password box as a screen reader sees it: a password text whose text is one "*" for each character it
// holds (what the box shows, never the characters), so that a reader tells how much it holds, with its
// caret and selection. A factory for QAccessible::installFactory.
QAccessibleInterface* passwordTextAccessible(const QString& className, QObject* object);

} // namespace calvenor::ui
