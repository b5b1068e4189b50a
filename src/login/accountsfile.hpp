// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "login/accounts.hpp"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace calvenor {

// The accounts file's text: an INI file as QSettings reads and writes it, one group a role.
//   [customer]                    [maker]
//   name=customer                 name=quelto
//   hash="$argon2id$v=19$..."     hash="$argon2id$v=19$..."
// Files written by QSettings, by earlier versions and by writeAccountsText() read alike, and QSettings
// reads what writeAccountsText() writes.

// The largest accounts file read.
constexpr qint64 maxAccountsFileBytes = 64 * 1024;

enum class AccountsText {
    Ok,
    NotText,  // larger than maxAccountsFileBytes, not UTF-8, or with control characters
    NotIni,   // a group header without its closing bracket
    BadEntry, // a name or hash that is not a string, or not a valid name or Argon2id hash
};

// Reads the two groups' name= and hash= entries into table; an entry that is not there keeps its value
// in table. Values are read as QSettings reads them (quotes, escapes, lists, "@" forms; the last entry of
// a key counts); other groups and keys are ignored.
AccountsText readAccountsText(QByteArrayView bytes, AccountTable& table);

// The file's text for table: both groups, each with its name and, when set, its hash.
QByteArray writeAccountsText(const AccountTable& table);

// Why a name cannot be an account name (in English, for the accounts tool), or an empty string.
// A name is 1 to 32 characters, without control characters and without a leading or trailing space.
QString accountNameProblem(const QString& name);

} // namespace calvenor
