// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files, modes and owners for the account file tests.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace calvenor::test {

// An ordinary user for the cases that need one (the tests run as root in CI), and another one.
constexpr uid_t nobody = 65534;
constexpr uid_t stranger = 12345;

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

inline int modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

inline bool setMode(const QString& path, int mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

inline bool setOwner(const QString& path, uid_t uid) {
    return ::lchown(QFile::encodeName(path).constData(), uid, gid_t(-1)) == 0;
}

// Starts program as the user nobody (through setpriv, as root), or as is when not root.
inline void startAsNobody(QProcess& process, const QString& program, const QStringList& args) {
    if (::geteuid() != 0) {
        process.start(program, args);
        return;
    }
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=%1").arg(nobody),
                              QStringLiteral("--regid=%1").arg(nobody), QStringLiteral("--clear-groups"),
                              QStringLiteral("--")} +
                      QStringList{program} + args);
}

} // namespace calvenor::test
