// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/accounts.hpp"

namespace calvenor {

// Supplies the default login accounts, which start with no password, and the per-role rules a
// password must meet.
AccountTable::AccountTable()
    : customer{std::string(defaultAccountName(Role::Customer)), {}}
    , maker{std::string(defaultAccountName(Role::Maker)), {}} {}

std::string_view defaultAccountName(Role r) {
    return r == Role::Customer ? "customer" : "quelto";
}

std::size_t passwordLength(Role r) {
    return r == Role::Customer ? 3 : 4;
}

PasswordForm checkPasswordForm(Role r, std::string_view password) {
    if (password.empty()) return PasswordForm::Empty;
    // The first offending character decides, before the length is looked at: aB1 gives UpperCase,
    // a1B gives NotLetter, and ABCDE gives UpperCase rather than WrongLength.
    for (const char ch : password) {
        if (ch >= 'A' && ch <= 'Z') return PasswordForm::UpperCase;
        if (ch < 'a' || ch > 'z') return PasswordForm::NotLetter;
    }
    return password.size() == passwordLength(r) ? PasswordForm::Valid : PasswordForm::WrongLength;
}

} // namespace calvenor
