// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/isqrt.hpp"

#include "exact/certify.hpp"

#include <cmath>
#include <optional>

namespace calvenor {

namespace mp = boost::multiprecision;

// Computes ⌊√n⌋ by integer Newton steps descending from a start above the root; isSquare then
// squares the result to decide.
BigInt isqrt(const BigInt& n) {
    if (n < 2) return n;
    BigInt x;
    if (mp::msb(n) < 1000) {
        x = BigInt(std::sqrt(n.convert_to<double>()));
        x += (x >> 50) + 2; // above ⌊√n⌋: the estimate is good to a relative 2^-52
    } else {
        const std::optional<Rational> estimate = toRational(mp::sqrt(toApprox(n)));
        x = estimate ? BigInt(estimate->num / estimate->den) : BigInt(1) << (mp::msb(n) / 2 + 1);
        x += (x >> 60) + 2;
    }
    for (;;) {
        BigInt y = (x + n / x) >> 1;
        // The first step that fails to descend marks the floor: 99 starts at 11, goes to 10, then
        // 9, and the next step gives 10.
        if (y >= x) return x;
        x = std::move(y);
    }
}

bool isSquare(const BigInt& n, BigInt* root) {
    if (n.sign() < 0) return false;
    // Squares are 0, 1, 4 or 9 mod 16.
    const unsigned low = static_cast<unsigned>(mp::integer_modulus(n, 16u));
    // On this early exit, as for negative n, *root is left untouched.
    if (low != 0 && low != 1 && low != 4 && low != 9) return false;
    BigInt s = isqrt(n);
    const bool square = s * s == n;
    if (root) *root = std::move(s);
    return square;
}

} // namespace calvenor
