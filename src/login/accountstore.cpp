// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/accountstore.hpp"

#include "login/accountsfile.hpp"
#include "login/trustedfile.hpp"

#include <QDir>
#include <QStandardPaths>

namespace calvenor {

// Loads an account table from a file whose owner and mode are checked, and rewrites that file
// under a lock. programAccounts() and update() both get their table through load(), which wraps
// read(): fetch the checked bytes, then parse them. The constructor fixes the path, the kind and
// the folder where checking starts; trust() hands the same rule to the reader and to the folder
// lock, so reading and writing cannot differ in what they accept. Any status but Ok comes with a
// default table.
AccountStore::AccountStore(QString path, Kind kind, QString trustedFrom)
    : m_path(absoluteClean(path))
    , m_kind(kind) {
    // An explicit folder wins. Otherwise a user file at /home/u/.config/calvenor/accounts.conf is
    // checked from /home/u down, while one outside the home folder is checked from "/".
    if (!trustedFrom.isEmpty()) {
        m_trustedFrom = absoluteClean(trustedFrom);
    } else if (kind == Kind::User && isUnder(m_path, absoluteClean(QDir::homePath()))) {
        m_trustedFrom = absoluteClean(QDir::homePath());
    } else {
        m_trustedFrom = QStringLiteral("/");
    }
}

QString AccountStore::systemPath() {
    return QStringLiteral("/etc/xdg/calvenor/accounts.conf");
}

QString AccountStore::userPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/calvenor/accounts.conf");
}

bool AccountStore::provablyAbsent(const QString& path, QString* problem) {
    return calvenor::provablyAbsent(path, problem);
}

AccountStore::ProgramAccounts AccountStore::programAccounts(const QString& systemFile,
                                                            const QString& systemTrustedFrom,
                                                            const QString& userFile) {
    ProgramAccounts found;
    QString blocked;
    // Three outcomes: true moves on to the user's file, false with blocked empty means there is
    // something to load, and false with blocked set ends as Unreadable. The user's file never
    // stands in for a system file that fails to load.
    if (!provablyAbsent(systemFile, &blocked)) {
        found.path = absoluteClean(systemFile);
        if (!blocked.isEmpty()) {
            found.status = Status::Unreadable;
            found.problem = blocked;
            return found;
        }
        found.table =
            AccountStore(systemFile, Kind::System, systemTrustedFrom).load(&found.status, &found.problem);
        if (found.status ==
            Status::Missing) { // gone since the lookup: the user's file is still not an option
            found.status = Status::Unreadable;
            found.problem = QStringLiteral("%1 vanished while it was read").arg(found.path);
        }
        return found;
    }
    const AccountStore user(userFile, Kind::User);
    found.path = user.path();
    found.table = user.load(&found.status, &found.problem);
    return found;
}

AccountStore::ProgramAccounts AccountStore::loadForProgram() {
    return programAccounts(systemPath(), QStringLiteral("/"), userPath());
}

AccountTable AccountStore::load(Status* status, QString* problem) const {
    AccountTable table;
    QString why;
    const Status found = read(table, why);
    // Whatever read() put in the table before it failed is dropped, so no caller sees half a file.
    if (found != Status::Ok) table = AccountTable();
    if (status) *status = found;
    if (problem) *problem = why;
    return table;
}

AccountStore::Status AccountStore::read(AccountTable& table, QString& why) const {
    // The cap is one byte above the limit, so that a file of exactly the limit and a longer one
    // come back with different lengths.
    const TrustedBytes file = readTrusted(m_path, trust(), maxAccountsFileBytes + 1);
    why = file.problem;
    switch (file.status) {
    case TrustedRead::Ok:
        break;
    case TrustedRead::Missing:
        return Status::Missing;
    case TrustedRead::Unreadable:
        return Status::Unreadable;
    case TrustedRead::Untrusted:
        return Status::Untrusted;
    }
    const QString& real = file.path;
    switch (readAccountsText(file.bytes, table)) {
    case AccountsText::Ok:
        return Status::Ok;
    case AccountsText::NotText:
        why = QStringLiteral("%1 is damaged (not a text file of accounts)").arg(real);
        break;
    case AccountsText::OtherLine:
        why = QStringLiteral("%1 is damaged (a line the accounts tool does not write)").arg(real);
        break;
    case AccountsText::BadEntry:
        why = QStringLiteral("%1 is damaged (an entry is not a valid name or password hash)").arg(real);
        break;
    }
    return Status::Damaged;
}

Trust AccountStore::trust() const {
    return {m_kind == Kind::System, m_trustedFrom};
}

bool AccountStore::update(const std::function<bool(AccountTable&, QString*)>& change, QString* error,
                          bool* replaced) const {
    QString why;
    if (replaced) *replaced = false;
    const auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    LockedFolder folder;
    // Taken before load() and kept through replace(): otherwise two writers could start from the
    // same old table and the later one would undo the other's edit.
    if (!folder.lock(m_path, trust(), m_kind == Kind::System ? 0755 : 0700, why)) return fail(why);
    Status status;
    AccountTable table = load(&status, &why);
    // Missing goes on with the default table, which is how the first update creates the file. The
    // other failures stop here, before their contents could be overwritten.
    if (status != Status::Ok && status != Status::Missing) return fail(why);
    if (!change(table, &why)) return fail(why);
    const LockedFolder::Replaced done =
        folder.replace(writeAccountsText(table), m_kind == Kind::System ? 0644 : 0600, why);
    if (replaced) *replaced = done != LockedFolder::Replaced::No;
    return done == LockedFolder::Replaced::Yes || fail(why);
}

} // namespace calvenor
