// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/atspi.hpp"
#include "widgets/atspigaps.hpp"

#include <QAccessible>

namespace calvenor::ui::atspigaps {

// False covers other events, a missing interface and a closed bridge connection, so the caller can
// tell that nothing went out here.
bool sendPropertyChange(QAccessibleEvent* event) {
    if constexpr (!propertyChangeWithoutText) return false;
    const QAccessible::Event type = event->type();
    if (type != QAccessible::NameChanged && type != QAccessible::DescriptionChanged) return false;
    const bool name = type == QAccessible::NameChanged;
    QAccessibleInterface* iface = event->accessibleInterface();
    // The null check comes first, so text() is never called on a missing interface. The text is
    // read now and is therefore the new one; the detail stays 0.
    return iface && sendAtSpiEvent(iface, QStringLiteral("PropertyChange"),
                                   name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description"),
                                   0, iface->text(name ? QAccessible::Name : QAccessible::Description));
}

} // namespace calvenor::ui::atspigaps
