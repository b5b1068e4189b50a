// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calvenor {

// The two login accounts: the customer opens the quadratic window, the maker both solver windows.
enum class Role { Customer, Maker };

struct Account {
    std::string name;
    std::string passwordHash; // Argon2id hash string; empty while no password is set
};

struct AccountTable {
    Account customer;
    Account maker;

    // Both accounts under their default names and without a password.
    AccountTable();

    Account& operator[](Role r) { return r == Role::Customer ? customer : maker; }
    const Account& operator[](Role r) const { return r == Role::Customer ? customer : maker; }
};

std::string_view defaultAccountName(Role r);
// Lower-case ASCII letters a password of the role has: 3 for the customer, 4 for the maker.
std::size_t passwordLength(Role r);

enum class PasswordForm { Valid, Empty, WrongLength, UpperCase, NotLetter };
// Whether a password has the form its role requires (exactly passwordLength letters a-z).
PasswordForm checkPasswordForm(Role r, std::string_view password);

} // namespace calvenor
