// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Updates of the accounts file that each count up: a lost update shows as a count that is short.

#include "login/accountstore.hpp"

#include <charconv>
#include <string>
#include <system_error>

namespace calvenor::test {

// times updates of store, each adding one to the number that is the customer's name and setting the
// maker's hash; false with error set on the first that fails.
inline bool countUp(const AccountStore& store, int times, const std::string& makerHash, QString* error) {
    for (int i = 0; i < times; ++i) {
        const bool ok = store.update(
            [&](AccountTable& t, QString* why) {
                const std::string& name = t.customer.name;
                int n = -1;
                const auto [end, problem] = std::from_chars(name.data(), name.data() + name.size(), n);
                if (problem != std::errc() || end != name.data() + name.size() || n < 0) {
                    *why = QStringLiteral("the customer's name is not a count");
                    return false;
                }
                t.customer.name = std::to_string(n + 1);
                t.maker.passwordHash = makerHash;
                return true;
            },
            error);
        if (!ok) return false;
    }
    return true;
}

} // namespace calvenor::test
