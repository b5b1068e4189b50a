// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calvenor {

// Argon2id cost parameters. Real hashes use the interactive limits (about 0.1 s a check);
// tests use the minimum ones.
struct HashLimits {
    unsigned long long opsLimit;
    std::size_t memLimit;

    static HashLimits interactive();
    static HashLimits minimum();
};

// An Argon2id hash string of the password made by crypto_pwhash_str; nothing when libsodium fails.
std::optional<std::string> hashPassword(std::string_view password,
                                        HashLimits limits = HashLimits::interactive());

// Checks typed passwords against stored hash strings. Only a hash in the exact form crypto_pwhash_str
// gives for the verifier's limits is accepted; a missing, empty, malformed or foreign hash is checked
// against a dummy hash instead, so that it fails in the same time as a wrong password.
class PasswordVerifier {
public:
    explicit PasswordVerifier(HashLimits limits = HashLimits::interactive());

    bool verify(std::string_view hash, std::string_view password) const;
    bool accepts(std::string_view hash) const;
    const std::string& dummyHash() const { return m_dummy; }

private:
    HashLimits m_limits;
    std::string m_prefix;
    std::string m_dummy;
};

} // namespace calvenor
