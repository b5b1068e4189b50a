// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the login checks with the real (interactive) Argon2id limits. A rejected hash should cost
// what a real one does.
#include "common/message.hpp"
#include "login/loginpolicy.hpp"
#include "login/password.hpp"
#include "support/recordingsink.hpp"
#include "support/testaccounts.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace calvenor;

namespace {

// The test accounts with real hashes.
const AccountTable& realAccounts() {
    // Hashing at these limits is slow, so the table is built once, on first use, and shared by all
    // the benchmarks. Being static, it also keeps the reference returned by realHash valid until
    // the program ends.
    static const AccountTable accounts = test::testAccounts(HashLimits::interactive());
    return accounts;
}

const std::string& realHash() {
    return realAccounts().customer.passwordHash;
}

// The verifier is built before the loop, so only verify itself is timed. The hash is passed in as
// text, which lets the same loop run on real, empty and unusable hashes.
void verifyHash(benchmark::State& state, const std::string& hash, std::string_view password) {
    const PasswordVerifier verifier;
    for (auto _ : state)
        benchmark::DoNotOptimize(verifier.verify(hash, password));
}

void logIn(benchmark::State& state, std::string name, std::string password) {
    const AccountTable& accounts = realAccounts();
    test::RecordingSink sink;
    for (auto _ : state) {
        LoginPolicy policy; // a fresh count, so no attempt is the fourth
        // logIn receives a writable span, so each attempt gets its own copy and starts from the
        // same password whatever happens to the characters. The copy falls inside the timing but
        // is tiny beside an Argon2id hash.
        std::string typed = password;
        benchmark::DoNotOptimize(
            policy.logIn(accounts, name, std::span<char>(typed.data(), typed.size()), sink));
    }
}

} // namespace

BENCHMARK_CAPTURE(verifyHash, right_password, realHash(), "abc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(verifyHash, wrong_password, realHash(), "abd")->Unit(benchmark::kMillisecond);
// This and the next two have no usable hash to check against. Compare their times with
// wrong_password, where a real hash is computed and fails to match.
BENCHMARK_CAPTURE(verifyHash, missing_hash, std::string(), "abc")->Unit(benchmark::kMillisecond);
// The prefix and parameters look like Argon2id, but "xx" stands where the salt and hash belong.
BENCHMARK_CAPTURE(verifyHash, malformed_hash, std::string("$argon2id$v=19$m=65536,t=2,p=1$xx"), "abc")
    ->Unit(benchmark::kMillisecond);
// The $2y$ prefix belongs to bcrypt, so this is another scheme's format rather than a damaged
// Argon2id string.
BENCHMARK_CAPTURE(verifyHash, foreign_hash, std::string("$2y$10$abcdefghijklmnopqrstuu5gbCeRZr6DwxuFHYEdkMe"),
                  "abc")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(logIn, customer, "customer", "abc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(logIn, maker, "quelto", "wxyz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(logIn, wrong_password, "customer", "abd")->Unit(benchmark::kMillisecond);
// Read this beside logIn/wrong_password: similar times mean that an unknown name costs as much as
// a known one with a bad password.
BENCHMARK_CAPTURE(logIn, unknown_name, "nobody", "abc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(logIn, empty_boxes, "", "")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
