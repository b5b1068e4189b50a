// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>

#include <filesystem>
#include <iterator>

namespace calvenor {

bool singleThreaded() {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/self/task", error);
    return !error && std::distance(begin(tasks), end(tasks)) == 1;
}

bool prepareProcess() {
    if (!singleThreaded()) return false;
    qputenv("NO_AT_BRIDGE", "1");
    // Qt 6.4 reads the accessibility bus's IsEnabled and ScreenReaderEnabled once, as it starts, and never
    // hears of a later change: a screen reader started after the program would never find it. Qt's own
    // switch has it join the accessibility bus whenever one runs, as GTK programs do; where none runs it
    // changes nothing.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // Qt's X connection (and GTK) take the startup id out of the environment (unsetenv, which moves every
    // later entry down) while the font and session-bus threads read it: as its last entry, its removal
    // moves no other entry under a reader.
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); !id.isNull()) {
        qunsetenv("DESKTOP_STARTUP_ID");
        qputenv("DESKTOP_STARTUP_ID", id);
    }
    return true;
}

bool installQtTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

std::thread connectSessionBus() {
    if (QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar)) return {};
    // Without an address libdbus would start a bus itself, forking from this thread while the main thread
    // builds the QApplication: left to Qt's main thread, as without this thread.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return {};
    // The first thread to use Qt is its main thread: this one, not the new one.
    (void)QThread::currentThread();
    return std::thread([] { QDBusConnection::sessionBus(); });
}

} // namespace calvenor
