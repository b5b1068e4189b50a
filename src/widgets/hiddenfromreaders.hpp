// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace calvenor::ui {

// A control whose words another one carries (an exponent drawn beside its "X", say): screen readers
// keep it in the tree but see it as not on screen, so that a flat review skips it. Call as it is made.
void hideFromReaders(QWidget* widget);

// The interfaces of the controls hidden so (installed by installScreenReaderSupport()).
QAccessibleInterface* hiddenAccessible(const QString& className, QObject* object);

} // namespace calvenor::ui
