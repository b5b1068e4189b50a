// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/atspi.hpp"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// An object on the accessibility bus: the connection that serves it and its path.
struct AtSpiReference {
    QString service;
    QDBusObjectPath path;
};

// Goes out as one D-Bus structure, a string and then an object path; the reading operator must
// keep the same order.
QDBusArgument& operator<<(QDBusArgument& out, const AtSpiReference& r) {
    out.beginStructure();
    out << r.service << r.path;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, AtSpiReference& r) {
    in.beginStructure();
    in >> r.service >> r.path;
    in.endStructure();
    return in;
}

} // namespace

// Has to stand at global scope and before the first QVariant::fromValue() of the type, which is
// why the struct lies outside calvenor::ui.
Q_DECLARE_METATYPE(AtSpiReference)

namespace calvenor::ui {

void registerAtSpiTypes() {
    // Without the registration QtDBus cannot marshal the structure, and sendAtSpiEvent() could not
    // send its last argument.
    qDBusRegisterMetaType<AtSpiReference>();
}

bool sendAtSpiEvent(QAccessibleInterface* iface, const QString& member, const QString& kind, int detail,
                    const QVariant& data) {
    // Given only a name, the constructor looks up an existing connection and opens none, so it is
    // unconnected until the bridge has made its own.
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected() || !iface || !iface->isValid()) return false;
    const QString root = QStringLiteral("/org/a11y/atspi/accessible/root");
    // The application has a fixed path; another interface has its id as the last part, so id
    // 2147483650 ends in "/accessible/2147483650".
    const QString path = iface->role() == QAccessible::Application
                             ? root
                             : QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
    // The order is part of the protocol: kind, two integers, the data, the reference. QDBusVariant
    // makes the data travel as a D-Bus variant and not as a bare string or number.
    signal << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data))
           << QVariant::fromValue(AtSpiReference{bus.baseService(), QDBusObjectPath(root)});
    // True means that the message was queued, not that a reader got it.
    return bus.send(signal);
}

} // namespace calvenor::ui
