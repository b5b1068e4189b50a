// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/atspi.hpp"
#include "widgets/atspigaps.hpp"

#include <QAccessible>

namespace calvenor::ui::atspigaps {

// The flag in the event says that the selection changed, not which way. After setSelected(true) on
// a ClickLabel the state read here gives 1, after setSelected(false) 0.
void sendSelectedState(QAccessibleEvent* event) {
    if constexpr (!selectedStateDropped) return;
    if (event->type() != QAccessible::StateChanged) return;
    if (!static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().selected) return;
    if (QAccessibleInterface* iface = event->accessibleInterface())
        sendAtSpiEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("selected"), iface->state().selected, 0);
}

} // namespace calvenor::ui::atspigaps
