// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace calvenor {

// Before the QApplication is built and before any other thread runs: one application on the accessibility bus
// whatever the platform theme. A GTK theme plugin loads GTK, whose own accessibility bridge would register a
// second, empty application for the process beside Qt's; NO_AT_BRIDGE keeps it away. And on the accessibility
// bus whenever one runs, so that a screen reader started later finds the program. And the environment safe to
// read from other threads while the QApplication is built.
// The C library's getenv takes no lock and setenv may move the whole environment, so the environment is
// changed only while no other thread can read it: where another thread runs already, this changes nothing
// and returns false.
bool prepareProcess();

// Whether the process runs on one thread, as the kernel counts them.
bool singleThreaded();

// Qt's own texts (standard buttons, context menus) in Chinese like the rest of the windows, whatever the
// locale. Needs the QApplication; true when the translation was found and installed.
bool installQtTranslation();

// The menu bar asks the session bus whether the desktop shows menus itself (a global menu); connecting to the
// bus, which may first have to be found or started, takes a while. This connects on a thread of its own,
// started before the QApplication is built and joined before the first window is, so that the menu bar finds
// the connection made. Does nothing where menu bars never ask, nor where no bus address is set (libdbus would
// then start a bus by forking, which is not safe while other threads allocate).
std::thread connectSessionBus();

} // namespace calvenor
