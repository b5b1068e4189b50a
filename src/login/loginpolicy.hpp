// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/message.hpp"
#include "login/accounts.hpp"
#include "login/password.hpp"

#include <span>
#include <string_view>

namespace calvenor {

// What the login window does after an attempt.
enum class LoginOutcome {
    OpenQuadratic, // customer: open the quadratic window, then close the login window
    OpenBoth,      // maker: open the quadratic window, then the cubic one, then close the login window
    Stay,          // failed: the window stays open and both boxes keep their texts
    EndProgram,    // the fourth failure
};

// failedLogins and the login algorithm. One object lives as long as the program and serves every
// login window, so the count carries over from one visit to the next.
class LoginPolicy {
public:
    static constexpr int maxFailedLogins = 4;

    explicit LoginPolicy(HashLimits limits = HashLimits::interactive());

    // Tries the typed name and password against the accounts, customer first. The password's bytes
    // are wiped before the message (if any) is shown and before returning.
    LoginOutcome logIn(const AccountTable& accounts, std::string_view name, std::span<char> password,
                       MessageSink& messages);

    int failedLogins() const { return m_failedLogins; }
    // Attempts before the program ends: the last of them ends it when it fails.
    int attemptsLeft() const { return maxFailedLogins - m_failedLogins; }

private:
    PasswordVerifier m_verifier;
    int m_failedLogins = 0;
};

} // namespace calvenor
