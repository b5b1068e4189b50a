// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/atspi.hpp"
#include "widgets/atspigaps.hpp"

#include <QAccessible>

namespace calvenor::ui::atspigaps {

// The event only marks which flags changed, so the values come from the interface's present state.
// With both flags marked on a control that has just opened, two signals go out: "expanded" with 1,
// then "collapsed" with 0.
void sendExpandedState(QAccessibleEvent* event) {
    if constexpr (!expandedStateDropped) return;
    if (event->type() != QAccessible::StateChanged) return;
    // The cast relies on the type check before it: StateChanged events are of this class.
    const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    if (!changed.expanded && !changed.collapsed) return;
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface) return;
    const QAccessible::State now = iface->state();
    if (changed.expanded) sendAtSpiEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("expanded"), now.expanded, 0);
    if (changed.collapsed)
        sendAtSpiEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("collapsed"), now.collapsed, 0);
}

} // namespace calvenor::ui::atspigaps
