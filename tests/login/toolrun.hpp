// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs calvenor-accounts for the tests, on files in a temporary home; never on the system file.

#include "login/accountstore.hpp"
#include "login/password.hpp"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace calvenor::test {

struct Run {
    int exitCode = -1;
    QString messages; // standard error
};

// calvenor-accounts with HOME and XDG_CONFIG_HOME inside home; never on the system file.
inline void prepareTool(QProcess& tool, const QTemporaryDir& home, const QStringList& args) {
    if (!args.contains(QStringLiteral("--user")) && !args.contains(QStringLiteral("--file")))
        qFatal("a test must not write the system account file");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    tool.setProcessEnvironment(env);
}

inline Run finish(QProcess& tool) {
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished();
        return {-2, QStringLiteral("(did not finish within 30 s)")};
    }
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardError())};
}

inline Run runTool(const QTemporaryDir& home, const QStringList& args, const QByteArray& input) {
    QProcess tool;
    prepareTool(tool, home, args);
    tool.start(QStringLiteral(CALVENOR_ACCOUNTS_TOOL), args);
    tool.write(input);
    tool.closeWriteChannel();
    return finish(tool);
}

inline QString userFile(const QTemporaryDir& home) {
    return home.filePath(QStringLiteral("config/calvenor/accounts.conf"));
}

// The table in the file, trusted from the file's own folder.
inline AccountTable tableOf(const QString& path) {
    return AccountStore(path, AccountStore::Kind::User, QFileInfo(path).path()).load();
}

// Whether the file's account of the role takes the password (hashes are made with the real limits).
inline bool opens(const QString& path, Role role, std::string_view password) {
    return PasswordVerifier().verify(tableOf(path)[role].passwordHash, password);
}

inline QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace calvenor::test
