// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/screenreader.hpp"

#include "widgets/atspi.hpp"
#include "widgets/atspigaps.hpp"
#include "widgets/focusorder.hpp"
#include "widgets/passwordmask.hpp"
#include "widgets/submenuitem.hpp"

#include <QAccessible>

#include <memory>

namespace calvenor::ui {

namespace {

// True when the event went out here in place of the bridge's; the bridge sends the rest of it.
bool sendForBridge(QAccessibleEvent* event) {
    if (!QAccessible::isActive()) return false;
    if (atspigaps::sendPropertyChange(event)) return true;
    atspigaps::sendExpandedState(event);
    atspigaps::sendSelectedState(event);
    return false;
}

void updateHandler(QAccessibleEvent* event) {
    if (beforeItsFocusEvent(event) || sendForBridge(event)) return;
    const std::unique_ptr<QAccessibleEvent> replacement = maskedForReaders(event);
    // Qt hands events to the platform only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(replacement ? replacement.get() : event);
    QAccessible::installUpdateHandler(updateHandler);
}

} // namespace

void installScreenReaderSupport() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    registerAtSpiTypes();
    QAccessible::installUpdateHandler(updateHandler);
    QAccessible::installFactory(expandableAccessible);
    QAccessible::installFactory(hiddenAccessible);
    QAccessible::installFactory(submenuItemAccessible);
    installAnnouncementReset();
}

} // namespace calvenor::ui
