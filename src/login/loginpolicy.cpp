// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/loginpolicy.hpp"

#include <sodium.h>

namespace calvenor {

LoginPolicy::LoginPolicy(HashLimits limits)
    : m_verifier(limits) {}

LoginOutcome LoginPolicy::logIn(const AccountTable& accounts, std::string_view name, std::span<char> password,
                                MessageSink& messages) {
    const std::string_view typed(password.data(), password.size());
    const auto named = [&](const Account& a) { return !a.name.empty() && name == a.name; };
    const bool customer = named(accounts.customer), maker = named(accounts.maker);

    // The customer account is tested first. An attempt costs one Argon2id check whatever the name (an
    // unknown name is checked against the dummy hash), two only when both accounts share the name.
    LoginOutcome outcome = LoginOutcome::Stay;
    if (customer || !maker) {
        const bool match =
            m_verifier.verify(customer ? std::string_view(accounts.customer.passwordHash) : "", typed);
        if (customer && match && !typed.empty()) outcome = LoginOutcome::OpenQuadratic;
    }
    if (outcome == LoginOutcome::Stay && maker && m_verifier.verify(accounts.maker.passwordHash, typed) &&
        !typed.empty())
        outcome = LoginOutcome::OpenBoth;
    sodium_memzero(password.data(), password.size());
    if (outcome != LoginOutcome::Stay) return outcome;

    ++m_failedLogins;
    if (m_failedLogins < maxFailedLogins) {
        messages.show(Message::LoginFailed);
        return LoginOutcome::Stay;
    }
    messages.show(Message::LoginFailedFinal);
    return LoginOutcome::EndProgram;
}

} // namespace calvenor
