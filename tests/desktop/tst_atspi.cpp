// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsession.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QtTest>

#include <memory>
#include <vector>

using namespace calvenor;
using calvenor::test::DesktopSession;

// The real program as a screen reader finds it on the accessibility bus (AT-SPI) of a desktop session
// of its own: one application for the process, with its window, whatever the platform theme. A GTK theme
// loads GTK, whose own bridge would register a second, empty application first.
class AtSpiTest : public QObject {
    Q_OBJECT

private slots:
    void oneApplication_data();
    void oneApplication();
};

namespace {

constexpr auto rootPath = "/org/a11y/atspi/accessible/root";

struct Reference {
    QString service;
    QString path;
};

QVariant dbusProperty(const QDBusConnection& bus, const Reference& r, const char* interface, const char* name) {
    QDBusMessage call = QDBusMessage::createMethodCall(r.service, r.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << QString::fromLatin1(interface) << QString::fromLatin1(name);
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().front().value<QDBusVariant>().variant();
}

std::vector<Reference> accessibleChildren(const QDBusConnection& bus, const Reference& r) {
    std::vector<Reference> out;
    const QDBusMessage reply = bus.call(
        QDBusMessage::createMethodCall(r.service, r.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                       QStringLiteral("GetChildren")),
        QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return out;
    const QDBusArgument list = reply.arguments().front().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Reference child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        out.push_back(child);
    }
    list.endArray();
    return out;
}

uint pidOf(const QDBusConnection& bus, const QString& service) {
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("GetConnectionUnixProcessID"));
    call << service;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
}

// A D-Bus session bus of the test's own; gone with it.
class SessionBus {
public:
    ~SessionBus() {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }
    QString start(const QProcessEnvironment& env) {
        m_daemon.setProcessEnvironment(env);
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted()) return {};
        if (!QTest::qWaitFor([&] { return m_daemon.canReadLine() || !m_daemon.waitForReadyRead(100); }, 10000))
            return {};
        return QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    }

private:
    QProcess m_daemon;
};

} // namespace

void AtSpiTest::oneApplication_data() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("no platform theme") << QString();
    QTest::newRow("GTK platform theme") << QStringLiteral("gtk3");
}

void AtSpiTest::oneApplication() {
    QFETCH(QString, theme);
    DesktopSession desktop;
    QString problem = desktop.startServer(false);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    SessionBus sessionBus;
    const QString address = sessionBus.start(desktop.environment());
    QVERIFY2(!address.isEmpty(), "dbus-daemon gave no address");
    QDBusConnection session = QDBusConnection::connectToBus(address, QStringLiteral("session ") + QTest::currentDataTag());
    QVERIFY(session.isConnected());
    // Accessibility on, as a screen reader turns it on; the call starts the accessibility bus.
    QDBusMessage enable = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("Set"));
    enable << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(true));
    QCOMPARE(session.call(enable, QDBus::Block, 10000).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage where = session.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
        QDBus::Block, 10000);
    QCOMPARE(where.type(), QDBusMessage::ReplyMessage);
    QDBusConnection a11y =
        QDBusConnection::connectToBus(where.arguments().value(0).toString(), QStringLiteral("a11y ") + QTest::currentDataTag());
    QVERIFY(a11y.isConnected());

    QProcessEnvironment env;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), theme);
    problem = desktop.startProgram(env);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(desktop.waitForWindow([](const QRect& g) { return g.width() == DesktopSession::quadraticWidth; }));

    // The process's applications in the registry, once Qt's shows the window.
    const Reference registry{QStringLiteral("org.a11y.atspi.Registry"), QString::fromLatin1(rootPath)};
    std::vector<Reference> apps;
    const auto windowsOf = [&](const Reference& app) { return accessibleChildren(a11y, app); };
    const bool shown = QTest::qWaitFor(
        [&] {
            apps.clear();
            bool withWindow = false;
            for (const Reference& app : accessibleChildren(a11y, registry)) {
                if (pidOf(a11y, app.service) != uint(desktop.pid())) continue;
                apps.push_back(app);
                withWindow = withWindow || !windowsOf(app).empty();
            }
            return withWindow;
        },
        10000);
    QVERIFY2(shown, "no application of the program shows a window on the accessibility bus");
    QStringList names;
    for (const Reference& app : apps)
        names << dbusProperty(a11y, app, "org.a11y.atspi.Accessible", "Name").toString();
    QCOMPARE(names, QStringList{QStringLiteral("Calvenor")});
    const std::vector<Reference> windows = windowsOf(apps.front());
    QCOMPARE(windows.size(), std::size_t(1));
    // The window says which equation it solves; its title stays the program's name.
    QCOMPARE(dbusProperty(a11y, windows.front(), "org.a11y.atspi.Accessible", "Name").toString(),
             QStringLiteral("解一元二次方程 - Calvenor"));
}

QTEST_MAIN(AtSpiTest)
#include "tst_atspi.moc"
