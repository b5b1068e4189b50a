// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/xsession.hpp"

#include <QApplication>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace calvenor::test {

// A D-Bus session bus of the process's own, started before any thread: its address in the environment
// (with a runtime folder of its own, where the accessibility bus puts its socket); stopped when this goes.
class ProcessSessionBus {
public:
    ProcessSessionBus() {
        char folder[] = "/tmp/calvenor-runtime-XXXXXX";
        if (!mkdtemp(folder)) return;
        m_runtime = folder;
        qputenv("XDG_RUNTIME_DIR", folder);
        FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!daemon) return;
        char address[1024] = {}, pid[32] = {};
        const bool read = std::fgets(address, sizeof address, daemon) && std::fgets(pid, sizeof pid, daemon);
        pclose(daemon);
        if (!read) return;
        m_pid = std::atoi(pid);
        std::string a = address;
        a.erase(a.find_last_not_of('\n') + 1);
        qputenv("DBUS_SESSION_BUS_ADDRESS", a.c_str());
    }
    ~ProcessSessionBus() {
        if (m_pid > 0) kill(m_pid, SIGTERM);
        if (!m_runtime.empty()) std::filesystem::remove_all(m_runtime);
    }
    ProcessSessionBus(const ProcessSessionBus&) = delete;
    ProcessSessionBus& operator=(const ProcessSessionBus&) = delete;
    bool running() const { return m_pid > 0; }

private:
    std::string m_runtime;
    int m_pid = 0;
};

// Runs a Qt Test object on a private X server of its own, through Qt's xcb platform (where Qt has its
// accessibility bridge and an X connection, unlike the offscreen platform); with `accessibility`, on a
// session bus of its own too, where Qt's bridge joins the accessibility bus (so QAccessible is active).
template <typename Test> int runOnPrivateX(int argc, char** argv, bool accessibility = false) {
    const PrivateXServer server(640, 480);
    if (!server.running()) {
        std::fprintf(stderr, "no X server: %s\n", qPrintable(server.error()));
        return 1;
    }
    qputenv("DISPLAY", server.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::unique_ptr<ProcessSessionBus> bus;
    if (accessibility) {
        bus = std::make_unique<ProcessSessionBus>();
        if (!bus->running()) {
            std::fputs("no session bus (dbus-daemon)\n", stderr);
            return 1;
        }
        // Qt's bridge looks for the accessibility bus once its service runs; asking for its address starts it.
        if (std::system("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress"
                        " >/dev/null") != 0) {
            std::fputs("no accessibility bus (at-spi-bus-launcher)\n", stderr);
            return 1;
        }
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        qputenv("NO_AT_BRIDGE", "1");
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace calvenor::test

#define CALVENOR_MAIN_ON_PRIVATE_X(Test, accessibility)                                                    \
    int main(int argc, char** argv) {                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                         \
        return calvenor::test::runOnPrivateX<Test>(argc, argv, accessibility);                              \
    }
