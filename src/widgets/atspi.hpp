// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

class QAccessibleInterface;

namespace calvenor::ui {

// Sends an AT-SPI object event (PropertyChange, StateChanged, ...) for `iface` as AT-SPI has it, on the
// connection of Qt's own bridge (named "a11y"), where Qt's bridge leaves it out or sends it wrong. False
// while no screen reader listens (no bridge connection) or the interface is gone.
bool sendAtSpiEvent(QAccessibleInterface* iface, const QString& member, const QString& kind, int detail,
                    const QVariant& data);

// Once, before the first event: the D-Bus type of the event's last argument.
void registerAtSpiTypes();

} // namespace calvenor::ui
