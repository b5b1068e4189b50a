// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace calvenor::ui {

// A password box as a screen reader sees it: a password text whose text is one "*" for each character
// it holds (what the box shows; never the characters), so that a reader tells how much it holds, with
// its caret and selection. A factory for QAccessible::installFactory.
QAccessibleInterface* passwordTextAccessible(const QString& className, QObject* object);

} // namespace calvenor::ui
