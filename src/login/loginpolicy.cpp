#include "login/loginpolicy.hpp"

#include <sodium.h>

namespace calvenor {

LoginPolicy::LoginPolicy(HashLimits limits)
    : m_verifier(limits) {}

bool LoginPolicy::matches(const Account& account, std::string_view name, std::string_view password) const {
    // Every test costs one Argon2id check, whether or not the name matched.
    const bool nameMatches = !account.name.empty() && name == account.name;
    const bool passwordMatches = m_verifier.verify(
        nameMatches ? std::string_view(account.passwordHash) : std::string_view(), password);
    return nameMatches && !password.empty() && passwordMatches;
}

LoginOutcome LoginPolicy::logIn(const AccountTable& accounts, std::string_view name, std::span<char> password,
                                MessageSink& messages) {
    const std::string_view typed(password.data(), password.size());
    LoginOutcome outcome = LoginOutcome::Stay;
    if (matches(accounts.customer, name, typed))
        outcome = LoginOutcome::OpenQuadratic;
    else if (matches(accounts.maker, name, typed))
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
