// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Quadratic surds (p ± q√r)/s and the rationals among them, with exact comparison, evaluation and
// rounding: the numbers an exact form of a root can be.

#include "exact/certify.hpp"

#include <array>
#include <optional>
#include <string>

namespace calvenor {

// The number (p + q·√r)/s: s > 0, gcd(p, q, s) = 1; q = 0 and r = 1 for a rational number, otherwise
// r >= 2 is not a perfect square. `simplified`: r is proven square-free (always true for rationals).
struct Surd {
    BigInt p;
    BigInt q;
    BigInt r{1};
    BigInt s{1};
    bool simplified = true;

    bool rational() const { return q == 0; }
};

Surd surdOf(const Rational& x);
// (p + q·√r)/s brought to the form above (r not a perfect square unless q = 0).
Surd normalisedSurd(BigInt p, BigInt q, BigInt r, BigInt s, bool simplified);

int sign(const Surd& x);
// x against y; both rational or irrational with the same r.
int compare(const Surd& x, const Surd& y);
// p(x) == 0, exactly.
bool isRootOf(const Polynomial& p, const Surd& x);
// x rounded to `digits` significant digits, to nearest (ties away from zero for rationals).
Decimal roundSignificant(const Surd& x, int digits);
// "5", "-7/2", "(3+√5)/2", "√2/2", "-√2/2", "1-√2", "2√3": ASCII minus as in number texts.
std::string exactFormText(const Surd& x);

// The roots (−b + √D)/(2a) and (−b − √D)/(2a), D = b² − 4ac >= 0, a != 0; nullopt for D < 0.
std::optional<std::array<Surd, 2>> quadraticSurds(const BigInt& a, const BigInt& b, const BigInt& c);

// Exact forms are sought only for integer coefficients of at most this many digits.
inline constexpr int maxExactDigits = 400;
// Bits of the largest such coefficient: 10^400 < 2^1329.
inline constexpr unsigned maxExactBits = static_cast<unsigned>(maxExactDigits * log2Of10);
bool withinExactLimit(const Polynomial& p);

} // namespace calvenor
