// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact forms of non-real roots: complex quadratic surds (p + q·√r·i)/s, with exact evaluation and
// rounding, so that a form is only shown once it is proven.

#include "exact/certify.hpp"
#include "exact/complexroots.hpp"

#include <array>
#include <optional>
#include <string>

namespace calvenor {

// The number (p + q·√r·i)/s: s > 0, q != 0, r >= 1 (r = 1: (p + q·i)/s), gcd(p, q, s) = 1.
// `simplified`: r is proven square-free.
struct ComplexSurd {
    BigInt p;
    BigInt q;
    BigInt r{1};
    BigInt s{1};
    bool simplified = true;
};

ComplexSurd conjugate(ComplexSurd z);

// The roots (−b ± √D)/(2a) of a·x² + b·x + c with D = b² − 4ac < 0, the one with positive imaginary
// part first, r the square-free part of −D; nullopt for D >= 0.
std::optional<std::array<ComplexSurd, 2>> complexQuadraticSurds(const BigInt& a, const BigInt& b, const BigInt& c);

// p(z) == 0, exactly.
bool isRootOf(const Polynomial& p, const ComplexSurd& z);
// z's parts rounded to `digits` significant digits, to nearest (ties away from zero).
ComplexDecimal roundSignificant(const ComplexSurd& z, int digits);
// "(-1+√3i)/2", "2i", "-2i", "(-1+i)/2", "i", "1-√2i", "√3i/2", "2√3i": ASCII minus as in number texts.
std::string complexFormText(const ComplexSurd& z);

} // namespace calvenor
