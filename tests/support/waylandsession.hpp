// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <sys/types.h>

namespace calvenor::test {

// A headless Weston compositor of our own (software rendering, the desktop shell), with a runtime folder
// of its own; stopped, and the folder removed, when this goes. Needs no QCoreApplication, so that a test
// can start it before its QApplication connects.
class PrivateWayland {
public:
    explicit PrivateWayland(int width = 1280, int height = 1024);
    ~PrivateWayland();
    PrivateWayland(const PrivateWayland&) = delete;
    PrivateWayland& operator=(const PrivateWayland&) = delete;

    bool running() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    // WAYLAND_DISPLAY and XDG_RUNTIME_DIR for its clients.
    const QString& socket() const { return m_socket; }
    const QString& runtimeDir() const { return m_runtimeDir; }

    // The whole output as the compositor shows it (weston-screenshooter); null when that failed.
    QImage screenshot() const;

private:
    pid_t m_pid = -1;
    QString m_socket;
    QString m_runtimeDir;
    QString m_error;
};

} // namespace calvenor::test
