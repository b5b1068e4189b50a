// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace calvenor::ui {

// An item of a menu that opens a submenu, as screen readers see it: expandable, expanded while its
// submenu is open, so that it is told from an item that acts at once (installed by
// installScreenReaderSupport()). Items of a menu bar stay as Qt has them.
QAccessibleInterface* submenuItemAccessible(const QString& className, QObject* object);

} // namespace calvenor::ui
