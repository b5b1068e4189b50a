// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/waylandsession.hpp"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs Weston as a child process in a fresh runtime folder and takes pictures of it through a
// second program. The constructor returns only when the compositor's socket exists or the start
// has failed; failure is left in m_error, not thrown. The socket name and folder together are what
// a client, including the screenshot tool, needs to connect.
extern char** environ;

namespace calvenor::test {

PrivateWayland::PrivateWayland(int width, int height) {
    // A writable array, because mkdtemp replaces the X's in place with the name it chose.
    char folder[] = "/tmp/calvenor-wayland-XXXXXX";
    if (!mkdtemp(folder)) {
        m_error = QStringLiteral("mkdtemp: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_runtimeDir = QString::fromLocal8Bit(folder);
    m_socket = QStringLiteral("calvenor-%1").arg(getpid());

    const std::string runtime = "XDG_RUNTIME_DIR=" + std::string(folder);
    // The entries are bare pointers into `runtime` and environ, so both must stay unchanged until
    // the spawn. The inherited display variables are dropped to keep Weston away from the session
    // the test runs in; comparing up to the '=' matches whole names only.
    std::vector<char*> env{const_cast<char*>(runtime.c_str())};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0 &&
            std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    const std::string socket = "--socket=" + m_socket.toStdString();
    const std::string w = "--width=" + std::to_string(width), h = "--height=" + std::to_string(height);
    // --debug lets weston-screenshooter take pictures.
    const char* argv[] = {"weston", "--backend=headless-backend.so", "--use-pixman", "--no-config",
                          w.c_str(), h.c_str(), socket.c_str(), "--idle-time=0", "--debug", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&m_pid, "weston", &actions, nullptr, const_cast<char**>(argv), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns its error number instead of setting errno, and may leave the pid
        // unspecified; -1 keeps the destructor from signalling some other process.
        m_pid = -1;
        m_error = QStringLiteral("weston: %1").arg(QString::fromLocal8Bit(std::strerror(rc)));
        return;
    }
    // Ready once its socket is there.
    const std::string path = std::string(folder) + "/" + m_socket.toStdString();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    struct stat st {};
    // Looks every 10 ms for about 10 seconds. waitpid with WNOHANG returns the pid once Weston has
    // exited, which ends the wait early.
    while (stat(path.c_str(), &st) != 0) {
        if (std::chrono::steady_clock::now() > end || waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_error = QStringLiteral("weston did not open its socket");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

PrivateWayland::~PrivateWayland() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waits for Weston to end before the folder is removed, so that it no longer uses the
        // files in it.
        waitpid(m_pid, nullptr, 0);
    }
    if (!m_runtimeDir.isEmpty()) QDir(m_runtimeDir).removeRecursively();
}

QImage PrivateWayland::screenshot() const {
    // The tool writes its picture to the working directory, so an empty folder lets it be found
    // without knowing its name. The image is loaded into memory before the folder is deleted on
    // return.
    QTemporaryDir into;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(into.path());
    p.start(QStringLiteral("weston-screenshooter"), QStringList());
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    const QStringList shots = QDir(into.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    return shots.size() == 1 ? QImage(into.filePath(shots.front())).convertToFormat(QImage::Format_RGB32)
                             : QImage();
}

} // namespace calvenor::test
