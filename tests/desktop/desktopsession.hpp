// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/form2.hpp"
#include "login/quelto000.hpp"
#include "quadratic/form1.hpp"
#include "support/xsession.hpp"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace calvenor::test {

// The real program on a private X server of its own, optionally under the openbox window manager, with
// extra environment; everything stops when this goes.
class DesktopSession {
public:
    // Each window's client area holds the table's controls down to the maker's name; the solver windows'
    // menu bars lie above.
    static constexpr int clientHeight = SolverForm::clientHeight;
    static constexpr int quadraticWidth = Form1::collapsedWidth;
    static constexpr int quadraticWideWidth = Form1::expandedWidth;
    static constexpr int cubicWidth = Form2::clientWidth;
    static constexpr int loginWidth = quelto000::widthPx, loginHeight = quelto000::heightPx;

    ~DesktopSession() {
        for (QProcess* p : {m_program.get(), m_windowManager.get()})
            if (p && p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) p->kill();
                p->waitForFinished(5000);
            }
    }

    // The X server, the window manager if asked for, and the program. Empty when everything started,
    // otherwise what did not.
    QString start(bool windowManager, const QProcessEnvironment& extra = {}, QSize screen = {1280, 1024}) {
        const QString problem = startServer(windowManager, screen);
        return problem.isEmpty() ? startProgram(extra) : problem;
    }

    QString startServer(bool windowManager, QSize screen = {1280, 1024}) {
        m_server = std::make_unique<test::PrivateXServer>(screen.width(), screen.height());
        if (!m_server->running()) return m_server->error();
        m_x = std::make_unique<test::XConnection>(m_server->display());
        if (!m_x->connected()) return QStringLiteral("no connection to %1").arg(m_server->display());
        // The pointer rests in a corner, off every window, so that no key is shot hovered by chance.
        if (!test::xdotool(m_server->display(), {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}))
            return QStringLiteral("xdotool could not move the pointer");
        const QProcessEnvironment env = environment();
        if (windowManager) {
            m_windowManager = std::make_unique<QProcess>();
            m_windowManager->setProcessEnvironment(env);
            m_windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_windowManager->setStandardOutputFile(QProcess::nullDevice());
            m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            if (!m_windowManager->waitForStarted()) return QStringLiteral("openbox did not start");
            if (!QTest::qWaitFor([&] { return m_x->windowManagerRunning(); }, 10000))
                return QStringLiteral("openbox did not take the screen");
        }
        return {};
    }

    // This process's environment on the session's display, with a runtime folder of its own.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_server->display());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        return env;
    }

    QString startProgram(const QProcessEnvironment& extra = {}) {
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        for (const QString& k : extra.keys())
            env.insert(k, extra.value(k));
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(env);
        m_program->setProcessChannelMode(QProcess::ForwardedChannels);
        m_program->start(QStringLiteral(CALVENOR_PROGRAM), QStringList());
        if (!m_program->waitForStarted()) return QStringLiteral("the program did not start");
        return {};
    }

    test::XConnection& x() { return *m_x; }
    const QString& display() const { return m_server->display(); }
    pid_t pid() const { return static_cast<pid_t>(m_program->processId()); }
    QProcess& program() { return *m_program; }

    std::vector<test::WindowId> windows() const { return m_x->clientWindows(pid()); }

    // The program's window that `wanted` picks by its client rectangle, or 0 after timeoutMs.
    test::WindowId waitForWindow(const std::function<bool(const QRect&)>& wanted, int timeoutMs = 10000) {
        test::WindowId found = 0;
        (void)QTest::qWaitFor(
            [&] {
                for (test::WindowId w : windows())
                    if (wanted(m_x->geometry(w))) return (found = w) != 0;
                return false;
            },
            timeoutMs);
        return found;
    }

    // The window's rectangle with the window manager's frame.
    QRect frame(test::WindowId w) const { return m_x->geometry(w).marginsAdded(m_x->frameExtents(w)); }

    // A click at a point of the window; the window gets the keyboard too.
    bool click(test::WindowId window, QPoint at) {
        return test::xdotool(display(), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                            QString::number(window), QString::number(at.x()),
                                            QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    // Menus and other popups of the program on screen.
    int popups() const {
        int n = 0;
        for (test::WindowId w : windows())
            n += m_x->overrideRedirect(w);
        return n;
    }

    // Walks the menu with key presses: a step that opens a menu waits until that many menus are open.
    struct MenuKey {
        const char* key;
        int menusOpen = -1; // -1: nothing to wait for
    };
    bool menu(std::initializer_list<MenuKey> steps) {
        for (const MenuKey& k : steps) {
            if (!test::xdotool(display(), {QStringLiteral("key"), QLatin1String(k.key)})) return false;
            if (k.menusOpen >= 0 && !QTest::qWaitFor([&] { return popups() == k.menusOpen; }, 5000)) return false;
        }
        return true;
    }
    // 文件 → 类型 → the other equation, from either solver window.
    bool switchToCubic() { return menu({{"alt+s", 1}, {"Down"}, {"Right", 2}, {"Down"}, {"Return", 0}}); }
    bool switchToQuadratic() { return menu({{"alt+s", 1}, {"Down"}, {"Right", 2}, {"Return", 0}}); }
    // 文件 → 菜单.
    bool openLogin() { return menu({{"alt+s", 1}, {"Return", 0}}); }

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<test::PrivateXServer> m_server;
    std::unique_ptr<test::XConnection> m_x;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_program;
};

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

} // namespace calvenor::test
