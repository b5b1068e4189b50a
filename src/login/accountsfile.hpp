// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "login/accounts.hpp"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace calvenor {

// The accounts file's text: an INI file, one group a role, as this program and, before it, QSettings
// wrote it (QSettings with the hash line first, and a blank line between the groups):
//   [customer]                    [maker]
//   name=customer                 name=quelto
//   hash="$argon2id$v=19$..."     hash="$argon2id$v=19$..."
// The reader takes these files and nothing else: an edited file that is not one of them is refused, not
// guessed at. QSettings reads what writeAccountsText() writes.

// The largest accounts file read.
constexpr qint64 maxAccountsFileBytes = 64 * 1024;

enum class AccountsText {
    Ok,
    NotText,   // larger than maxAccountsFileBytes, not UTF-8, or with control characters
    OtherLine, // a line the writers do not write (each line is empty, a group header or an entry of a
               // group; no group or entry twice; the last line ends in a line feed)
    BadEntry,  // a value that is not written as the writers write one, or not a valid name or hash
};

// Reads the two groups' name= and hash= entries into table, as QSettings reads them; an entry that is not
// there keeps its value in table. Unless Ok, table is left as it was.
AccountsText readAccountsText(QByteArrayView bytes, AccountTable& table);

// The file's text for table: both groups, each with its name and, when set, its hash.
QByteArray writeAccountsText(const AccountTable& table);

// Why a name cannot be an account name (in English, for the accounts tool), or an empty string.
// A name is 1 to 32 characters, without control characters and without a leading or trailing space.
QString accountNameProblem(const QString& name);

} // namespace calvenor
