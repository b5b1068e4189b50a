// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/isqrt.hpp"

#include "exact/certify.hpp"

#include <cmath>
#include <optional>

namespace calvenor {

namespace mp = boost::multiprecision;

// Finds floored square and cube roots of big integers by Newton steps that start above the root
// and descend until they stop falling, then tests perfect powers by a cheap residue check and
// exact multiplication.
BigInt isqrt(const BigInt& n) {
    if (n < 2) return n;
    BigInt x;
    // Below 2^1000 the conversion to double cannot overflow.
    if (mp::msb(n) < 1000) {
        x = BigInt(std::sqrt(n.convert_to<double>()));
        x += (x >> 50) + 2; // above ⌊√n⌋: the estimate is good to a relative 2^-52
    } else {
        const std::optional<Rational> estimate = toRational(mp::sqrt(toApprox(n)));
        // Without a finite estimate, this power of two still lies above √n, as the descent
        // requires.
        x = estimate ? BigInt(estimate->num / estimate->den) : BigInt(1) << (mp::msb(n) / 2 + 1);
        x += (x >> 60) + 2;
    }
    for (;;) {
        BigInt y = (x + n / x) >> 1;
        // From above, floored steps never pass below ⌊√n⌋, so the first one that fails to decrease
        // ends the search: n = 10 from x = 5 gives 3, then 3 again.
        if (y >= x) return x;
        x = std::move(y);
    }
}

bool isSquare(const BigInt& n, BigInt* root) {
    if (n.sign() < 0) return false;
    // Squares are 0, 1, 4 or 9 mod 16.
    const unsigned low = static_cast<unsigned>(mp::integer_modulus(n, 16u));
    if (low != 0 && low != 1 && low != 4 && low != 9) return false;
    BigInt s = isqrt(n);
    const bool square = s * s == n;
    // Written even when n is not a square, then holding ⌊√n⌋; the early returns leave it
    // untouched.
    if (root) *root = std::move(s);
    return square;
}

BigInt icbrt(const BigInt& n) {
    if (n < 2) return n;
    // Newton's method from above: an estimate good to a relative 2^-60, raised past the root.
    const std::optional<Rational> estimate = toRational(mp::cbrt(toApprox(n)));
    BigInt x = estimate ? BigInt(estimate->num / estimate->den) : BigInt(1) << (mp::msb(n) / 3 + 1);
    x += (x >> 50) + 2;
    for (;;) {
        BigInt y = (2 * x + n / (x * x)) / 3;
        if (y >= x) return x;
        x = std::move(y);
    }
}

bool isCube(const BigInt& n, BigInt* root) {
    const BigInt m = mp::abs(n);
    // Cubes are 0, 1 or 8 mod 9.
    const unsigned low = static_cast<unsigned>(mp::integer_modulus(m, 9u));
    if (low != 0 && low != 1 && low != 8) return false;
    BigInt c = icbrt(m);
    const bool cube = c * c * c == m;
    // The search ran on |n|, so the sign returns here: -27 gives -3.
    if (n.sign() < 0) c = -c;
    if (root) *root = std::move(c);
    return cube;
}

} // namespace calvenor
