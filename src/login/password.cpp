// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/password.hpp"

#include <sodium.h>

#include <array>
#include <cstring>

namespace calvenor {

namespace {

// Makes and checks Argon2id password hashes with libsodium. The library is initialised once, on
// first use, and the result is kept, so a failed start makes later hashing and checking fail too.
// A PasswordVerifier derives a text prefix and a dummy hash from its limits; accepts() compares a
// stored hash with that form, and verify() then checks the password against either the stored hash
// or the dummy.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

constexpr std::size_t saltBytes = crypto_pwhash_SALTBYTES; // what crypto_pwhash_str uses
constexpr std::size_t digestBytes = 32;                    // what crypto_pwhash_str stores

std::string base64(const unsigned char* bytes, std::size_t n) {
    constexpr int variant = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
    std::string out(sodium_base64_ENCODED_LEN(n, variant), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, n, variant);
    // The encoded length includes the closing NUL, which is cut off here: 16 salt bytes need a
    // buffer of 23 and leave 22 characters.
    out.resize(std::strlen(out.c_str()));
    return out;
}

// A hash string as a NUL-terminated buffer for libsodium; false when it cannot be one.
bool toCString(std::string_view hash, std::array<char, crypto_pwhash_STRBYTES>& out) {
    // The size must stay below the buffer's to leave room for the NUL. A NUL inside the text would
    // make libsodium read a shorter string than the one checked.
    if (hash.size() >= out.size() || hash.find('\0') != std::string_view::npos) return false;
    out.fill('\0');
    std::memcpy(out.data(), hash.data(), hash.size());
    return true;
}

} // namespace

HashLimits HashLimits::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

HashLimits HashLimits::minimum() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

std::optional<std::string> hashPassword(std::string_view password, HashLimits limits) {
    if (!sodiumReady()) return std::nullopt;
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str(out.data(), password.data(), password.size(), limits.opsLimit, limits.memLimit) !=
        0)
        return std::nullopt;
    return std::string(out.data());
}

// The limit is in bytes but the hash string states KiB, hence the division: the interactive
// limits, 67108864 bytes and 2 passes, give "m=65536,t=2".
PasswordVerifier::PasswordVerifier(HashLimits limits)
    : m_limits(limits)
    , m_prefix(std::string(crypto_pwhash_argon2id_STRPREFIX) + "v=19$m=" +
               std::to_string(limits.memLimit / 1024) + ",t=" + std::to_string(limits.opsLimit) + ",p=1$") {
    // A well-formed hash whose digest is random: verifying any password against it costs a full
    // check and fails.
    std::array<unsigned char, saltBytes> salt{};
    std::array<unsigned char, digestBytes> digest{};
    if (sodiumReady()) {
        randombytes_buf(salt.data(), salt.size());
        randombytes_buf(digest.data(), digest.size());
    }
    m_dummy = m_prefix + base64(salt.data(), salt.size()) + "$" + base64(digest.data(), digest.size());
}

// The length is exact, not a maximum: 16 salt bytes give (64 + 2) / 3 = 22 characters and 32
// digest bytes give (128 + 2) / 3 = 43, rounded up as unpadded base64 requires.
bool PasswordVerifier::accepts(std::string_view hash) const {
    // Unpadded base64 of the salt, "$", unpadded base64 of the digest.
    const std::size_t length = m_prefix.size() + (saltBytes * 4 + 2) / 3 + 1 + (digestBytes * 4 + 2) / 3;
    std::array<char, crypto_pwhash_STRBYTES> str;
    // The order counts: toCString() must fill str before libsodium reads it.
    return hash.size() == length && hash.starts_with(m_prefix) && toCString(hash, str) && sodiumReady() &&
           crypto_pwhash_argon2id_str_needs_rehash(str.data(), m_limits.opsLimit, m_limits.memLimit) == 0;
}

bool PasswordVerifier::verify(std::string_view hash, std::string_view password) const {
    const bool real = accepts(hash);
    std::array<char, crypto_pwhash_STRBYTES> str;
    if (!toCString(real ? hash : std::string_view(m_dummy), str) || !sodiumReady()) return false;
    const bool match = crypto_pwhash_str_verify(str.data(), password.data(), password.size()) == 0;
    // Without real, a password that happened to match the dummy hash would pass for an account
    // with no usable hash.
    return real && match;
}

} // namespace calvenor
