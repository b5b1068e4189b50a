// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/xsession.hpp"

#include <QApplication>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace calvenor::test {

// Runs this program again under dbus-run-session, on a session bus of its own that ends with it (also
// where it crashes), with a runtime folder of its own for the accessibility bus's socket. False where
// dbus-run-session cannot run; in the program run again, true at once.
inline bool onOwnSessionBus(char** argv) {
    if (qEnvironmentVariableIsSet("CALVENOR_OWN_SESSION_BUS")) return true;
    char folder[] = "/tmp/calvenor-runtime-XXXXXX";
    if (!mkdtemp(folder)) return false;
    qputenv("XDG_RUNTIME_DIR", folder);
    qputenv("CALVENOR_OWN_SESSION_BUS", "1");
    std::vector<char*> args{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
    for (char** a = argv; *a; ++a)
        args.push_back(*a);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    return false;
}

// Runs a Qt Test object on a private X server of its own, through Qt's xcb platform (where Qt has its
// accessibility bridge and an X connection, unlike the offscreen platform); with `accessibility`, on a
// session bus of its own too, where Qt's bridge joins the accessibility bus (so QAccessible is active).
template <typename Test> int runOnPrivateX(int argc, char** argv, bool accessibility = false) {
    if (accessibility && !onOwnSessionBus(argv)) {
        std::fputs("no session bus of its own (dbus-run-session)\n", stderr);
        return 1;
    }
    const PrivateXServer server(640, 480);
    if (!server.running()) {
        std::fprintf(stderr, "no X server: %s\n", qPrintable(server.error()));
        return 1;
    }
    qputenv("DISPLAY", server.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (accessibility) {
        // Qt's bridge looks for the accessibility bus once its service runs; asking for its address starts it.
        if (std::system("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress"
                        " >/dev/null") != 0) {
            std::fputs("no accessibility bus (at-spi-bus-launcher)\n", stderr);
            return 1;
        }
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        qputenv("NO_AT_BRIDGE", "1");
    }
    int failed = 0;
    {
        QApplication app(argc, argv);
        Test test;
        failed = QTest::qExec(&test, argc, argv);
    }
    if (accessibility) std::filesystem::remove_all(qgetenv("XDG_RUNTIME_DIR").toStdString());
    return failed;
}

} // namespace calvenor::test

#define CALVENOR_MAIN_ON_PRIVATE_X(Test, accessibility)                                                    \
    int main(int argc, char** argv) {                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                         \
        return calvenor::test::runOnPrivateX<Test>(argc, argv, accessibility);                              \
    }
