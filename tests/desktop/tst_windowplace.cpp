// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsession.hpp"

#include <QtTest>

#include <cmath>

using namespace calvenor;
using calvenor::test::DesktopSession;
using test::WindowId;

// Where the windows open and whether they are in the task bar, on a bare X server and under a window
// manager that frames them: every window centred on the screen with its frame (the solver windows' menu
// bars included), after start-up and after every switch; the cubic and the login window off the task bar.
class WindowPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void placeAndTaskBar_data();
    void placeAndTaskBar();
    void noJumpWhenFramed();
    void loginDraggedByBackground();
    void focusReturnsAfterMessageBox_data();
    void focusReturnsAfterMessageBox();
};

namespace {

// The frame's centre lies on the screen's, up to the half pixel an odd size leaves.
bool centred(DesktopSession& s, WindowId w) {
    const QRect f = s.frame(w);
    const QSize screen = s.x().screenSize();
    return std::abs(2 * f.x() + f.width() - screen.width()) <= 1 &&
           std::abs(2 * f.y() + f.height() - screen.height()) <= 1;
}

QString describe(DesktopSession& s, WindowId w) {
    const QRect f = s.frame(w);
    const QMargins m = s.x().frameExtents(w);
    return QStringLiteral("frame %1,%2 %3x%4 (margins %5 %6 %7 %8) on %9x%10")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom())
        .arg(s.x().screenSize().width())
        .arg(s.x().screenSize().height());
}

bool offTaskBar(DesktopSession& s, WindowId w) {
    return s.x().netWmState(w).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
}

// A spot of a solver window's client area with no control on it, below the menu bar.
QPoint blank(DesktopSession& s, WindowId w) {
    return {8, s.x().geometry(w).height() - DesktopSession::clientHeight + 300};
}

} // namespace

void WindowPlaceTest::placeAndTaskBar_data() {
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("bare X server") << false;
    QTest::newRow("openbox") << true;
}

void WindowPlaceTest::placeAndTaskBar() {
    QFETCH(bool, windowManager);
    DesktopSession s;
    const QString problem = s.start(windowManager);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const auto isQuadratic = [](const QRect& g) { return g.width() == DesktopSession::quadraticWidth; };
    const auto isCubic = [](const QRect& g) { return g.width() == DesktopSession::cubicWidth; };
    const auto isLogin = [](const QRect& g) {
        return g.size() == QSize(DesktopSession::loginWidth, DesktopSession::loginHeight);
    };
    // The frame, where the window has one, is centred once the window manager has put it round.
    const auto check = [&](WindowId w, bool taskBar, bool framed = true) {
        QVERIFY(w);
        if (windowManager && framed) QTRY_VERIFY(!s.x().frameExtents(w).isNull());
        QTRY_VERIFY2(centred(s, w), qPrintable(describe(s, w)));
        QTRY_COMPARE(!offTaskBar(s, w), taskBar);
    };

    WindowId w = s.waitForWindow(isQuadratic);
    check(w, true);
    if (QTest::currentTestFailed()) return;

    QVERIFY(s.click(w, blank(s, w)));
    QVERIFY(s.switchToCubic());
    w = s.waitForWindow(isCubic);
    check(w, false);
    if (QTest::currentTestFailed()) return;
    // The switch shows the cubic before it closes the quadratic: the server unmaps the old one a moment later.
    QTRY_COMPARE(s.windows().size(), std::size_t(1));

    QVERIFY(s.click(w, blank(s, w)));
    QVERIFY(s.switchToQuadratic());
    w = s.waitForWindow(isQuadratic);
    check(w, true);
    if (QTest::currentTestFailed()) return;

    QVERIFY(s.click(w, blank(s, w)));
    QVERIFY(s.openLogin());
    w = s.waitForWindow(isLogin);
    check(w, false, false);
}

// Under a window manager that tells the frame before the window maps, each solver window shows centred at
// once: from the moment its frame maps, the frame never moves.
void WindowPlaceTest::noJumpWhenFramed() {
    DesktopSession s;
    QString problem = s.startServer(true);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    s.x().watchMaps();
    problem = s.startProgram();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The places the frame of `w` took once mapped, the last one centred.
    const auto shownAt = [&](WindowId w, QStringList& places) {
        QTRY_VERIFY(!s.x().frameExtents(w).isNull());
        QTRY_VERIFY2(centred(s, w), qPrintable(describe(s, w)));
        const WindowId frame = s.x().topLevelOf(w);
        bool mapped = false;
        for (const test::XConnection::Placement& p : s.x().takePlacements()) {
            if (p.window != frame) continue;
            mapped = mapped || p.mapped;
            const QString place = QStringLiteral("%1,%2").arg(p.position.x()).arg(p.position.y());
            if (mapped && (places.isEmpty() || places.back() != place)) places << place;
        }
    };
    const auto centredAt = [&](WindowId w) {
        const QRect f = s.frame(w);
        return QStringList{QStringLiteral("%1,%2").arg(f.x()).arg(f.y())};
    };

    WindowId w = s.waitForWindow([](const QRect& g) { return g.width() == DesktopSession::quadraticWidth; });
    QVERIFY(w);
    QStringList places;
    shownAt(w, places);
    QCOMPARE(places, centredAt(w));
    QVERIFY(s.click(w, blank(s, w)));
    s.x().takePlacements();
    QVERIFY(s.switchToCubic());
    w = s.waitForWindow([](const QRect& g) { return g.width() == DesktopSession::cubicWidth; });
    QVERIFY(w);
    places.clear();
    shownAt(w, places);
    QCOMPARE(places, centredAt(w));
}

// The frameless login window moves while its background is dragged; a click there leaves it in place.
void WindowPlaceTest::loginDraggedByBackground() {
    DesktopSession s;
    const QString problem = s.start(true);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    WindowId w = s.waitForWindow([](const QRect& g) { return g.width() == DesktopSession::quadraticWidth; });
    QVERIFY(w);
    QVERIFY(s.click(w, blank(s, w)));
    QVERIFY(s.openLogin());
    w = s.waitForWindow(
        [](const QRect& g) { return g.size() == QSize(DesktopSession::loginWidth, DesktopSession::loginHeight); });
    QVERIFY(w);
    QTRY_VERIFY2(centred(s, w), qPrintable(describe(s, w)));
    const QPoint before = s.x().geometry(w).topLeft();
    const QPoint background(30, 230);
    QVERIFY(s.click(w, background));
    QCOMPARE(s.x().geometry(w).topLeft(), before);
    const auto xdo = [&](const QStringList& args) { return test::xdotool(s.display(), args); };
    QVERIFY(xdo({"mousemove", "--window", QString::number(w), QString::number(background.x()),
                 QString::number(background.y()), "mousedown", "1"}));
    // The window manager takes the pointer once the drag starts; the pointer then moves in steps.
    for (int step = 1; step <= 4; ++step)
        QVERIFY(xdo({"mousemove_relative", "--", "20", "10"}));
    QVERIFY(xdo({"mouseup", "1"}));
    QTRY_COMPARE(s.x().geometry(w).topLeft(), before + QPoint(80, 40));
}

void WindowPlaceTest::focusReturnsAfterMessageBox_data() {
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<bool>("login");
    QTest::newRow("quadratic, bare X server") << false << false;
    QTest::newRow("quadratic, openbox") << true << false;
    QTest::newRow("login, bare X server") << false << true;
    QTest::newRow("login, openbox") << true << true;
}

// A message box answered from the keyboard gives the keyboard back to the window that opened it, and
// to its control: typing goes on there.
void WindowPlaceTest::focusReturnsAfterMessageBox() {
    QFETCH(bool, windowManager);
    QFETCH(bool, login);
    DesktopSession s;
    const QString problem = s.start(windowManager);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    WindowId w = s.waitForWindow([](const QRect& g) { return g.width() == DesktopSession::quadraticWidth; });
    QVERIFY(w);
    QVERIFY(s.click(w, blank(s, w)));
    if (login) {
        QVERIFY(s.openLogin());
        w = s.waitForWindow([](const QRect& g) {
            return g.size() == QSize(DesktopSession::loginWidth, DesktopSession::loginHeight);
        });
        QVERIFY(w);
        QTRY_COMPARE(s.x().inputFocus(), w);
        // No accounts are set: every login fails with a message.
        QVERIFY(test::xdotool(s.display(), {QStringLiteral("type"), QStringLiteral("customer")}));
        QVERIFY(test::xdotool(s.display(), {QStringLiteral("key"), QStringLiteral("Tab")}));
        QVERIFY(test::xdotool(s.display(), {QStringLiteral("type"), QStringLiteral("abc")}));
    } else {
        QTRY_COMPARE(s.x().inputFocus(), w);
        // From a, Tab onto Enter: solving with a empty gives a message.
        for (int i = 0; i < 21; ++i)
            QVERIFY(test::xdotool(s.display(), {QStringLiteral("key"), QStringLiteral("Tab")}));
    }
    const std::size_t windows = s.windows().size();
    QVERIFY(test::xdotool(s.display(), {QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(s.windows().size(), windows + 1);
    const WindowId box = s.windows().back();
    QTRY_COMPARE(s.x().inputFocus(), box);
    QVERIFY(test::xdotool(s.display(), {QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(s.windows().size(), windows);
    QTRY_COMPARE(s.x().inputFocus(), w);
    if (login) {
        // The password box has the keyboard again: Return there tries again, and the box comes back.
        QVERIFY(test::xdotool(s.display(), {QStringLiteral("key"), QStringLiteral("Return")}));
        QTRY_COMPARE(s.windows().size(), windows + 1);
    }
}

QTEST_MAIN(WindowPlaceTest)
#include "tst_windowplace.moc"
