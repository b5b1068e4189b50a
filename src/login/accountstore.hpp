// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "login/accounts.hpp"
#include "login/accountsfile.hpp"

#include <QString>

#include <functional>

namespace calvenor {

struct Trust;

// The account table in its file (accountsfile.hpp), read from the bytes whose owner and mode were checked.
// The file is a credential file and is trusted only as OpenSSH trusts its key files: the file and every
// folder above it (up to the trusted folder) must be owned by root, or for a per-user file by root or the
// user, and must not be writable by group or others. Anything else is refused, and every login fails.
class AccountStore {
public:
    enum class Status {
        Ok,
        Missing,    // no such file
        Unreadable, // there, but cannot be read or looked up, or is not a regular file
        Untrusted,  // the file or a folder above it has the wrong owner or is writable by group or others
        Damaged,    // not an account file, or an entry that is not a valid name or hash
    };

    // System: owned by root; written 0644 (readable by every user who logs in, hashes only), folders 0755.
    // User:   owned by the user or root; written 0600, folders 0700.
    enum class Kind { System, User };

    // trustedFrom: the highest folder checked. By default "/" for a system file; for a per-user file the
    // home folder when the file lies under it, "/" otherwise.
    AccountStore(QString path, Kind kind, QString trustedFrom = {});

    // /etc/xdg/calvenor/accounts.conf
    static QString systemPath();
    // calvenor/accounts.conf under $XDG_CONFIG_HOME, or under ~/.config.
    static QString userPath();

    // The accounts the program uses: the system file's when that file exists. The per-user file is read
    // only when the system path provably does not exist (every folder on the way could be searched and the
    // file is not there); when the lookup is blocked, or the file that is found is not trusted or intact,
    // both accounts are left without a password, so every login fails, and problem says why.
    struct ProgramAccounts {
        AccountTable table;
        QString path; // the file read, or the system file where the lookup failed
        Status status = Status::Missing;
        QString problem; // one line; empty when the table is usable or there is simply no file
    };
    static ProgramAccounts programAccounts(const QString& systemFile, const QString& systemTrustedFrom,
                                           const QString& userFile);
    // programAccounts() for the real files.
    static ProgramAccounts loadForProgram();

    // Whether nothing exists at path: every folder on the way was searched and the last lookup found
    // nothing. False with problem set when the lookup was blocked (no permission, a loop, a dangling link,
    // a file where a folder should be).
    static bool provablyAbsent(const QString& path, QString* problem = nullptr);

    const QString& path() const { return m_path; }
    Kind kind() const { return m_kind; }

    // The accounts in the file. Unless the file is there, trusted and intact, both accounts are left
    // without a password, so every attempt fails; status and problem say what was found.
    AccountTable load(Status* status = nullptr, QString* problem = nullptr) const;

    // Under a lock on the file's folder that every writer takes: loads the table (defaults when there is
    // no file), lets change edit it (returning false with a reason to give up), and replaces the file
    // atomically. Creates missing folders. Refuses to write through an untrusted folder or over an
    // untrusted or damaged file. On failure returns false and says why in error; replaced says whether
    // the file was replaced all the same (it was, but its folder could not be synced after).
    bool update(const std::function<bool(AccountTable&, QString* error)>& change, QString* error,
                bool* replaced = nullptr) const;

private:
    Status read(AccountTable& table, QString& why) const;
    Trust trust() const;

    QString m_path;
    Kind m_kind;
    QString m_trustedFrom;
};

} // namespace calvenor
