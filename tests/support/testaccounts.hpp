// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "login/accounts.hpp"
#include "login/password.hpp"

namespace calvenor::test {

// The accounts tests and benchmarks log in with: customer/abc and quelto/wxyz, hashed with `limits`
// (cheap unless a benchmark wants the real cost).
inline AccountTable testAccounts(HashLimits limits = HashLimits::minimum()) {
    AccountTable t;
    t.customer.passwordHash = hashPassword("abc", limits).value_or("");
    t.maker.passwordHash = hashPassword("wxyz", limits).value_or("");
    return t;
}

} // namespace calvenor::test
