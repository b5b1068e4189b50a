#pragma once

#include "login/accounts.hpp"

#include <QFileDevice>
#include <QString>

namespace calvenor {

// The account table in an INI file read through QSettings, one group a role:
//   [customer]                    [maker]
//   name=customer                 name=quelto
//   hash="$argon2id$v=19$..."     hash="$argon2id$v=19$..."
class AccountStore {
public:
    enum class Status {
        Ok,
        Missing,    // no such file
        Unreadable, // exists but cannot be read
        Damaged,    // not an account file, or an entry that is not a valid name or hash
    };

    explicit AccountStore(QString path)
        : m_path(std::move(path)) {}

    // /etc/xdg/calvenor/accounts.conf
    static QString systemPath();
    // calvenor/accounts.conf under $XDG_CONFIG_HOME, or under ~/.config.
    static QString userPath();
    // The file the program reads: the system file where it exists, the per-user file otherwise.
    static QString programPath(const QString& systemFile = systemPath(),
                               const QString& userFile = userPath());

    const QString& path() const { return m_path; }

    // The accounts in the file. Unless the file is there and intact, both accounts are left without a
    // password, so every attempt fails; status says what was found.
    AccountTable load(Status* status = nullptr) const;

    // Replaces the file atomically with the table, the file getting the given permissions; creates the
    // folder where needed. On failure returns false and says why in error.
    bool save(const AccountTable& table, QFileDevice::Permissions permissions, QString* error) const;

private:
    QString m_path;
};

// Why a name cannot be an account name (in English, for the accounts tool), or an empty string.
// A name is 1 to 32 characters, without control characters and without a leading or trailing space.
QString accountNameProblem(const QString& name);

} // namespace calvenor
