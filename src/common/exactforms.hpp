// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact forms of roots: integers, reduced fractions and quadratic surds (p ± q√r)/s, with exact
// comparison, evaluation and rounding, so that a form is only shown once it is proven.

#include "common/exactroots.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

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

// n = root² · radicand, n > 0. `proven`: radicand is square-free. The primes below 2^16 are divided out
// first (below 2^12 only while what is left has 512 bits or more); what is left is proven square-free
// when it is 1 or a square, below 2^48 with no prime factor below 2^16 (so at most two prime factors),
// or below 2^64 and factored completely (Miller–Rabin, Pollard's rho with a step budget). Otherwise it
// stays unproven, and no form is claimed with it.
struct SquareFreeSplit {
    BigInt root;
    BigInt radicand;
    bool proven = false;
};
SquareFreeSplit splitSquareFree(const BigInt& n);

// The roots (−b + √D)/(2a) and (−b − √D)/(2a), D = b² − 4ac >= 0, a != 0; nullopt for D < 0.
std::optional<std::array<Surd, 2>> quadraticSurds(const BigInt& a, const BigInt& b, const BigInt& c);

// Exact forms are sought only for integer coefficients of at most this many digits.
inline constexpr int maxExactDigits = 400;
bool withinExactLimit(const Polynomial& p);

// The value of a number text ("-1.5", "2.5E-07"); nullopt for any other text.
std::optional<Decimal> parseNumberText(std::string_view text);

inline constexpr int preciseDigits = 30;

// What a real root's field offers besides its text: its exact form (empty when none is proven) and its
// value to 30 significant digits (empty until known); `preciseIsExact`: that value is the root itself.
struct RootForm {
    std::string exact;
    std::string precise;
    bool preciseIsExact = false;
};

// The form of root x of p when proven: x is a root of p, x is simplified, and x rounds to `shown`.
std::optional<RootForm> provenForm(const Polynomial& p, const Surd& x, const std::string& shown);

// "(3+√5)/2 ≈ 2.61803398874989484820458683437", "1/4 = 0.25", "2", "≈ 1.32471795724474602596090885448";
// empty when nothing is known.
std::string rootTooltip(const RootForm& form);

} // namespace calvenor
