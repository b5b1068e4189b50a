// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsession.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace calvenor;
using calvenor::test::DesktopSession;
using calvenor::test::SessionBus;

// The real program as a screen reader finds it on the accessibility bus (AT-SPI) of a desktop session
// of its own: one application for the process, with its window, whatever the platform theme (a GTK theme
// loads GTK, whose own bridge would register a second, empty application first); what it tells a screen
// reader as it is used; and a password that never reaches the bus.
class AtSpiTest : public QObject {
    Q_OBJECT

private slots:
    void oneApplication_data();
    void oneApplication();
    void pressesAreAnnounced();
    void keysActOnTheFocusedField();
    void passwordStaysOffTheBus();
    void screenReaderStartedLater();
};

// The AT-SPI events the program sends, as a screen reader receives them.
class EventRecorder : public QObject {
    Q_OBJECT
public:
    struct Event {
        QString member; // TextChanged, PropertyChange, StateChanged, ...
        QString path;
        QString kind; // "insert", "accessible-description", "expanded", ...
        int detail1 = 0;
        QVariant data;
    };
    std::vector<Event> events;

public slots:
    void record(const QDBusMessage& m) {
        const QVariantList args = m.arguments();
        if (args.size() < 4) return;
        events.push_back({m.member(), m.path(), args[0].toString(), args[1].toInt(),
                          args[3].value<QDBusVariant>().variant()});
    }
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

QString textOf(const QDBusConnection& bus, const Reference& r) {
    QDBusMessage call = QDBusMessage::createMethodCall(r.service, r.path, QStringLiteral("org.a11y.atspi.Text"),
                                                       QStringLiteral("GetText"));
    call << 0 << -1;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
}

// The program on a desktop session whose accessibility is on, as a screen reader turns it on, with its
// session bus and the accessibility bus.
class AtSpiDesktop {
public:
    // Empty when the program runs and shows its first window, otherwise what went wrong.
    QString start(const QString& theme, const QString& connectionName, bool windowManager = true,
                  bool enabled = true) {
        QString problem = desktop.startServer(windowManager);
        if (!problem.isEmpty()) return problem;
        // Off, the accessibility bus also goes unannounced on the X root window, where Qt looks once as it
        // starts: D-Bus starts it without the display.
        QProcessEnvironment busEnvironment = desktop.environment();
        if (!enabled) busEnvironment.remove(QStringLiteral("DISPLAY"));
        const QString address = m_sessionBus.start(busEnvironment);
        if (address.isEmpty()) return QStringLiteral("dbus-daemon gave no address");
        session = QDBusConnection::connectToBus(address, QStringLiteral("session ") + connectionName);
        if (!session.isConnected()) return QStringLiteral("no session bus");
        // The call starts the accessibility bus.
        QDBusMessage enable = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                                             QStringLiteral("Set"));
        enable << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(enabled));
        if (session.call(enable, QDBus::Block, 10000).type() != QDBusMessage::ReplyMessage)
            return QStringLiteral("accessibility not turned on");
        if (!enabled && !setStatus("ScreenReaderEnabled", false)) return QStringLiteral("screen reader not off");
        const QDBusMessage where = session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, 10000);
        if (where.type() != QDBusMessage::ReplyMessage) return QStringLiteral("no accessibility bus address");
        a11y = QDBusConnection::connectToBus(where.arguments().value(0).toString(), QStringLiteral("a11y ") + connectionName);
        if (!a11y.isConnected()) return QStringLiteral("no accessibility bus");
        // Events as a screen reader asks for them.
        for (const char* event : {"object:text-changed", "object:property-change", "object:state-changed", "focus:"}) {
            QDBusMessage listen = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
            listen << QString::fromLatin1(event);
            if (a11y.call(listen, QDBus::Block, 5000).type() != QDBusMessage::ReplyMessage)
                return QStringLiteral("the registry takes no listener");
        }
        for (const char* member : {"TextChanged", "PropertyChange", "StateChanged"})
            a11y.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QLatin1String(member),
                         &recorder, SLOT(record(QDBusMessage)));

        QProcessEnvironment env;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), theme);
        problem = desktop.startProgram(env);
        if (!problem.isEmpty()) return problem;
        window = desktop.waitForWindow([](const QRect& g) { return g.width() == DesktopSession::quadraticWidth; });
        if (!window) return QStringLiteral("no quadratic window");
        return {};
    }

    // The process's applications in the registry, once one of them shows a window.
    std::vector<Reference> applications() {
        const Reference registry{QStringLiteral("org.a11y.atspi.Registry"), QString::fromLatin1(rootPath)};
        std::vector<Reference> apps;
        (void)QTest::qWaitFor(
            [&] {
                apps.clear();
                bool withWindow = false;
                for (const Reference& app : accessibleChildren(a11y, registry)) {
                    if (pidOf(a11y, app.service) != uint(desktop.pid())) continue;
                    apps.push_back(app);
                    withWindow = withWindow || !accessibleChildren(a11y, app).empty();
                }
                return withWindow;
            },
            10000);
        return apps;
    }

    // The first object below `from` (depth first) whose name `wanted` picks; empty path for none.
    Reference find(const Reference& from, const std::function<bool(const QString&)>& wanted) {
        for (const Reference& child : accessibleChildren(a11y, from)) {
            if (wanted(dbusProperty(a11y, child, "org.a11y.atspi.Accessible", "Name").toString())) return child;
            const Reference below = find(child, wanted);
            if (!below.path.isEmpty()) return below;
        }
        return {};
    }

    // A click on the window's background, which gives it the keyboard.
    bool clickIntoWindow() {
        const int y = desktop.x().geometry(window).height() - DesktopSession::clientHeight + 300;
        return desktop.click(window, {8, y}) && QTest::qWaitFor([this] { return desktop.x().inputFocus() == window; });
    }

    bool keys(const QStringList& keys) {
        for (const QString& k : keys)
            if (!test::xdotool(desktop.display(), {QStringLiteral("key"), k})) return false;
        return true;
    }

    // Events of `member` and `kind` recorded so far.
    std::vector<EventRecorder::Event> events(const QString& member, const QString& kind) const {
        std::vector<EventRecorder::Event> out;
        for (const EventRecorder::Event& e : recorder.events)
            if (e.member == member && e.kind == kind) out.push_back(e);
        return out;
    }
    bool described(const QString& text) const {
        for (const EventRecorder::Event& e : events(QStringLiteral("PropertyChange"), QStringLiteral("accessible-description")))
            if (e.data.toString() == text) return true;
        return false;
    }

    // Sets one of the accessibility bus's switches, as a screen reader does when it starts.
    bool setStatus(const char* property, bool on) {
        QDBusMessage set = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Set"));
        set << QStringLiteral("org.a11y.Status") << QLatin1String(property) << QVariant::fromValue(QDBusVariant(on));
        return session.call(set, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
    }

    DesktopSession desktop;
    QDBusConnection session{QString()};
    QDBusConnection a11y{QString()};
    EventRecorder recorder;
    test::WindowId window = 0;

private:
    SessionBus m_sessionBus;
};

} // namespace

void AtSpiTest::oneApplication_data() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("no platform theme") << QString();
    QTest::newRow("GTK platform theme") << QStringLiteral("gtk3");
}

void AtSpiTest::oneApplication() {
    QFETCH(QString, theme);
    AtSpiDesktop d;
    const QString problem = d.start(theme, QString::fromLatin1(QTest::currentDataTag()), false);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const std::vector<Reference> apps = d.applications();
    QVERIFY2(!apps.empty(), "no application of the program shows a window on the accessibility bus");
    QStringList names;
    for (const Reference& app : apps)
        names << dbusProperty(d.a11y, app, "org.a11y.atspi.Accessible", "Name").toString();
    QCOMPARE(names, QStringList{QStringLiteral("Calvenor")});
    const std::vector<Reference> windows = accessibleChildren(d.a11y, apps.front());
    QCOMPARE(windows.size(), std::size_t(1));
    // The window says which equation it solves; its title stays the program's name.
    QCOMPARE(dbusProperty(d.a11y, windows.front(), "org.a11y.atspi.Accessible", "Name").toString(),
             QStringLiteral("解一元二次方程 - Calvenor"));
    QCOMPARE(d.desktop.x().title(d.window), QStringLiteral("Calvenor"));
}

// What a screen reader reads out as the keyboard solves 1·X² = 0, shows the graph and draws it: the
// fields by what they are and hold, each press's change and the results as a description change of the
// focused key (with its text), the toggle's expanded state, and what the panel drew.
void AtSpiTest::pressesAreAnnounced() {
    AtSpiDesktop d;
    const QString problem = d.start(QString(), QStringLiteral("presses"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const std::vector<Reference> apps = d.applications();
    QVERIFY(!apps.empty());
    const Reference a = d.find(apps.front(), [](const QString& n) { return n.startsWith(QStringLiteral("系数 a")); });
    QCOMPARE(dbusProperty(d.a11y, a, "org.a11y.atspi.Accessible", "Name").toString(), QStringLiteral("系数 a 空"));
    QVERIFY(d.clickIntoWindow());

    // a has the focus first; the key 1 is five Tabs on, past b and c, which Tab selects. The left arrow
    // takes the selection back to a while the focus stays on the key.
    QVERIFY(d.keys(QStringList(5, QStringLiteral("Tab")) << QStringLiteral("Left") << QStringLiteral("Left")
                                                         << QStringLiteral("space")));
    QTRY_VERIFY(d.described(QStringLiteral("系数 a 1")));
    QTRY_COMPARE(dbusProperty(d.a11y, a, "org.a11y.atspi.Accessible", "Name").toString(), QStringLiteral("系数 a 1"));

    // Enter is 16 Tabs on: the results.
    QVERIFY(d.keys(QStringList(16, QStringLiteral("Tab")) << QStringLiteral("space")));
    QTRY_VERIFY(d.described(QStringLiteral("结果 X1 0；结果 X2 0")));

    // The graph toggle: expanded.
    QVERIFY(d.keys({QStringLiteral("Tab"), QStringLiteral("space")}));
    QTRY_VERIFY(!d.events(QStringLiteral("StateChanged"), QStringLiteral("expanded")).empty());
    QCOMPARE(d.events(QStringLiteral("StateChanged"), QStringLiteral("expanded")).back().detail1, 1);

    // The panel draws and says what.
    QVERIFY(d.keys({QStringLiteral("Tab"), QStringLiteral("space")}));
    QTRY_VERIFY(d.described(QStringLiteral("已绘制抛物线，两轴 负100 到 100，顶点 左括号 0 逗号 0 右括号，根 0")));
}

// As a screen reader hears the keyboard alone: Tab onto b selects it and a digit types there; the
// fields are read-only text, their names in words and their text as shown; a refused key and a copy
// are said, the copy with its signs in words.
void AtSpiTest::keysActOnTheFocusedField() {
    AtSpiDesktop d;
    const QString problem = d.start(QString(), QStringLiteral("focused field"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const std::vector<Reference> apps = d.applications();
    QVERIFY(!apps.empty());
    QVERIFY(d.clickIntoWindow());
    const auto field = [&](const char* what) {
        return d.find(apps.front(), [what](const QString& n) { return n.startsWith(QString::fromUtf8(what)); });
    };
    const auto name = [&](const Reference& r) { return dbusProperty(d.a11y, r, "org.a11y.atspi.Accessible", "Name").toString(); };

    // 1, Tab, -3, Tab, 1: X² − 3X + 1.
    QVERIFY(d.keys({"1", "Tab", "minus", "3", "Tab", "1"}));
    const Reference b = field("系数 b");
    QTRY_COMPARE(name(b), QStringLiteral("系数 b 负3"));
    QCOMPARE(textOf(d.a11y, b), QStringLiteral("-3"));
    QTRY_COMPARE(name(field("系数 a")), QStringLiteral("系数 a 1"));
    // The role a screen reader says "read only text" of.
    QDBusMessage role = QDBusMessage::createMethodCall(b.service, b.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                                       QStringLiteral("GetRoleName"));
    QCOMPARE(d.a11y.call(role, QDBus::Block, 5000).arguments().value(0).toString(), QStringLiteral("text"));

    QVERIFY(d.keys({"Return"}));
    QTRY_VERIFY(d.described(QStringLiteral("结果 X1 2.61803398874989 精确值 左括号 3 加 根号5 右括号 除以 2；"
                                           "结果 X2 0.381966011250105 精确值 左括号 3 减 根号5 右括号 除以 2")));
    QVERIFY(d.keys({"5"}));
    QTRY_VERIFY(d.described(QStringLiteral("已求解；按 Escape（AC）开始新的方程")));
    // A result reached by Tab: Ctrl+C copies it and says so.
    QVERIFY(d.keys({"Tab", "Tab", "ctrl+c"}));
    QTRY_VERIFY(d.described(QStringLiteral("已复制 0.381966011250105")));
}

// Typing into the password box: its text events carry "*" for each character, its text holds none of them,
// and no name, description or text of the window holds what was typed; the account box echoes.
void AtSpiTest::passwordStaysOffTheBus() {
    AtSpiDesktop d;
    const QString problem = d.start(QString(), QStringLiteral("password"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const std::vector<Reference> apps = d.applications();
    QVERIFY(!apps.empty());
    QVERIFY(d.clickIntoWindow());
    // Under load the program, busy with the bus as it starts, may miss the first Alt+S.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        opened = d.desktop.openLogin();
        if (!opened) QVERIFY(d.keys({QStringLiteral("Escape"), QStringLiteral("Escape")}));
    }
    QVERIFY(opened);
    QVERIFY(d.desktop.waitForWindow([](const QRect& g) {
        return g.size() == QSize(DesktopSession::loginWidth, DesktopSession::loginHeight);
    }));
    const Reference password = d.find(apps.front(), [](const QString& n) { return n == QStringLiteral("密码"); });
    QVERIFY(!password.path.isEmpty());
    QTRY_VERIFY(d.desktop.x().inputFocus() != d.window);

    QVERIFY(test::xdotool(d.desktop.display(), {QStringLiteral("type"), QStringLiteral("ab")}));
    QVERIFY(d.keys({QStringLiteral("Tab")}));
    QVERIFY(test::xdotool(d.desktop.display(), {QStringLiteral("type"), QStringLiteral("xyz")}));
    QTRY_COMPARE(d.events(QStringLiteral("TextChanged"), QStringLiteral("insert")).size(), std::size_t(5));
    QTRY_COMPARE(d.events(QStringLiteral("TextChanged"), QStringLiteral("insert")).size(), std::size_t(5));
    QCOMPARE(dbusProperty(d.a11y, password, "org.a11y.atspi.Text", "CharacterCount").toInt(), 3);
    // Its text is what it shows, a star for each character, as other toolkits' password entries give it.
    QCOMPARE(textOf(d.a11y, password), QStringLiteral("***"));


    QStringList account, secret;
    for (const EventRecorder::Event& e : d.events(QStringLiteral("TextChanged"), QStringLiteral("insert")))
        (e.path == password.path ? secret : account) << e.data.toString();
    QCOMPARE(account, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(secret, (QStringList{QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*")}));
    for (const EventRecorder::Event& e : d.recorder.events)
        QVERIFY2(!e.data.toString().contains(QLatin1Char('x')), qPrintable(e.member + QLatin1Char(' ') + e.kind));
    // Nowhere in the tree, by name, description or text.
    const Reference leak = d.find(apps.front(), [](const QString& n) { return n.contains(QStringLiteral("xyz")); });
    QVERIFY(leak.path.isEmpty());
    QCOMPARE(dbusProperty(d.a11y, password, "org.a11y.atspi.Accessible", "Name").toString(), QStringLiteral("密码"));
    QVERIFY(!dbusProperty(d.a11y, password, "org.a11y.atspi.Accessible", "Description").toString().contains(QStringLiteral("xyz")));
}

// The program started while no screen reader runs (the accessibility bus's switches off, the bus not on
// the X root window) is found by one that starts afterwards, with its window.
void AtSpiTest::screenReaderStartedLater() {
    AtSpiDesktop d;
    const QString problem = d.start(QString(), QStringLiteral("later"), false, false);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(d.setStatus("ScreenReaderEnabled", true));
    QVERIFY(d.setStatus("IsEnabled", true));
    const std::vector<Reference> apps = d.applications();
    QVERIFY2(!apps.empty(), "the program is not on the accessibility bus");
    QCOMPARE(dbusProperty(d.a11y, accessibleChildren(d.a11y, apps.front()).front(), "org.a11y.atspi.Accessible", "Name")
                 .toString(),
             QStringLiteral("解一元二次方程 - Calvenor"));
}

QTEST_MAIN(AtSpiTest)
#include "tst_atspi.moc"
