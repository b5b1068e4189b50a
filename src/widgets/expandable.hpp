// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QAccessibleInterface;
class QObject;
class QString;

namespace calvenor::ui {

// A button that shows or hides part of its window: screen readers see it as expandable, expanded or not.
// Call as the button is made, before it is shown.
void makeExpandable(QAbstractButton* button);
void setExpanded(QAbstractButton* button, bool expanded);

// The interfaces of the buttons made expandable (installed by installScreenReaderSupport()).
QAccessibleInterface* expandableAccessible(const QString& className, QObject* object);

} // namespace calvenor::ui
