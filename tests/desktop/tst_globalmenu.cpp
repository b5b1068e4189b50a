// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsession.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QtTest>

#include <vector>

using calvenor::test::DesktopSession;
using calvenor::test::SessionBus;

namespace {

// What a desktop that shows the applications' menus itself offers on the session bus: windows register
// their menus (exported as com.canonical.dbusmenu) with it.
class Registrar : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.AppMenu.Registrar")

public:
    // One registration, holding what is needed to call back: the bus name of the program that sent
    // it and the path of its menu object.
    struct Window {
        uint id;
        QString service;
        QString menuPath;
    };
    // Kept in order of arrival, so back() is the latest. A window that registers twice without
    // withdrawing in between has two entries here.
    std::vector<Window> windows;

public slots:
    // The call carries no bus name of its own, so it is taken from message(), which describes the
    // call being served and is valid only inside a slot invoked over D-Bus.
    void RegisterWindow(uint windowId, const QDBusObjectPath& menuObjectPath) {
        windows.push_back({windowId, message().service(), menuObjectPath.path()});
    }
    void UnregisterWindow(uint windowId) {
        std::erase_if(windows, [&](const Window& w) { return w.id == windowId; });
    }
};

// The labels of a dbusmenu layout item, (ia{sv}av), and of its children.
void collectLabels(const QDBusArgument& item, QStringList& labels) {
    int id = 0;
    QVariantMap properties;
    // The reads must follow the signature in order: the id, the property map, then the array of
    // children.
    item.beginStructure();
    item >> id >> properties;
    // An item without a label, such as a separator, adds an empty string. A parent's label comes
    // before those of its children.
    labels << properties.value(QStringLiteral("label")).toString();
    item.beginArray();
    while (!item.atEnd()) {
        // Each child arrives wrapped in a variant that holds another structure of the same shape.
        // The recursion ends at items whose array is empty.
        QDBusVariant child;
        item >> child;
        collectLabels(child.variant().value<QDBusArgument>(), labels);
    }
    item.endArray();
    item.endStructure();
}

// Asks the bus itself which process owns the connection. Returns 0 on an error or after 5 seconds
// without a reply, which matches no running program.
uint pidOf(const QDBusConnection& bus, const QString& service) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    call << service;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
}

} // namespace

// The real program where the desktop offers a global menu: its solver window registers the menu bar's menu
// with the desktop's registrar, whatever the platform theme.
class GlobalMenuTest : public QObject {
    Q_OBJECT

private slots:
    void menuGoesToTheDesktop_data();
    void menuGoesToTheDesktop();
};

void GlobalMenuTest::menuGoesToTheDesktop_data() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("no platform theme") << QString();
    QTest::newRow("GTK platform theme") << QStringLiteral("gtk3");
}

void GlobalMenuTest::menuGoesToTheDesktop() {
    QFETCH(QString, theme);
    DesktopSession desktop;
    QString problem = desktop.startServer(false);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    SessionBus sessionBus;
    const QString address = sessionBus.start(desktop.environment());
    QVERIFY2(!address.isEmpty(), "dbus-daemon gave no address");
    // Qt keeps connections by name and hands back an existing one for a known name. The row's tag
    // keeps the second row from getting the connection to the first row's bus.
    QDBusConnection session =
        QDBusConnection::connectToBus(address, QStringLiteral("registrar ") + QTest::currentDataTag());
    QVERIFY(session.isConnected());
    Registrar registrar;
    QVERIFY(session.registerObject(QStringLiteral("/com/canonical/AppMenu/Registrar"), &registrar,
                                   QDBusConnection::ExportAllSlots));
    // The name is claimed after the object is in place, so whoever finds the service also finds
    // its object, and before the program starts, so it meets a registrar from the outset.
    QVERIFY(session.registerService(QStringLiteral("com.canonical.AppMenu.Registrar")));

    QProcessEnvironment env;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), theme);
    problem = desktop.startProgram(env);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(
        desktop.waitForWindow([](const QRect& g) { return g.width() == DesktopSession::quadraticWidth; }));

    // The window registers its menu, and may withdraw it and register it again as it is set up: the menu
    // asked for is the one registered last, once the program answers.
    Registrar::Window window{};
    // Outlives the lambda: the last reply supplies both the error text on failure and the labels
    // checked below.
    QDBusMessage layout;
    const bool answered = QTest::qWaitFor(
        [&] {
            // Returning false lets qWaitFor process events, which is how RegisterWindow and
            // UnregisterWindow get to run between attempts.
            if (registrar.windows.empty()) return false;
            window = registrar.windows.back();
            QDBusMessage getLayout = QDBusMessage::createMethodCall(window.service, window.menuPath,
                                                                    QStringLiteral("com.canonical.dbusmenu"),
                                                                    QStringLiteral("GetLayout"));
            // From the root item 0, to unlimited depth (-1), with an empty list of names asking
            // for all properties.
            getLayout << 0 << -1 << QStringList();
            layout = session.call(getLayout, QDBus::Block, 2000);
            return layout.type() == QDBusMessage::ReplyMessage;
        },
        20000);
    QVERIFY2(answered, registrar.windows.empty()
                           ? "no window registered a menu"
                           : qPrintable(layout.errorName() + QStringLiteral(": ") + layout.errorMessage()));
    // Withdrawn registrations have been erased, so exactly one must remain, and it must belong to
    // the started process and its window.
    QCOMPARE(registrar.windows.size(), std::size_t(1));
    QCOMPARE(pidOf(session, window.service), uint(desktop.pid()));
    QCOMPARE(window.id, uint(desktop.windows().front()));
    // The reply holds a revision number and then the layout, hence index 1 below.
    QCOMPARE(layout.arguments().size(), 2);
    QStringList labels;
    collectLabels(layout.arguments().at(1).value<QDBusArgument>(), labels);
    // dbusmenu marks the access key with an underscore where Qt uses an ampersand, so S is the
    // access key here.
    QVERIFY2(labels.contains(QStringLiteral("文件(_S)")), qPrintable(labels.join(QLatin1Char('|'))));
}

QTEST_MAIN(GlobalMenuTest)
#include "tst_globalmenu.moc"
