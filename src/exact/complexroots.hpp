// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The non-real roots of integer quadratics and cubics, real and imaginary parts each correctly rounded.

#include "exact/certify.hpp"

#include <optional>
#include <string>

namespace calvenor {

// re + im·i, each part a decimal.
struct ComplexDecimal {
    Decimal re;
    Decimal im;
};

ComplexDecimal conjugate(ComplexDecimal z);

// "-0.5+0.866025403784439i", "2-3i", "1.5E-07+2i", "i", "-i": the parts' number texts, a zero real part
// left out and a unit imaginary part without its "1".
std::string complexNumberText(const ComplexDecimal& z);

// p = {a, b, c} with b² − 4ac < 0: the root −b/(2a) + i·√(4ac − b²)/(2|a|), each part rounded to
// `digits` significant digits (ties away from zero); nullopt for real roots.
std::optional<ComplexDecimal> quadraticComplexRoot(const Polynomial& p, int digits);

// p = {a, b, c, d} with one real root and a pair, A = b² − 3ac, B = bc − 9ad and Δ = B² − 4AC > 0 (in
// Shengjin's terms, as the cubic's case analysis gives them): the root of the pair with positive imaginary
// part, each part rounded as above; nullopt for Δ <= 0.
std::optional<ComplexDecimal> cubicComplexRoot(const Polynomial& p, const BigInt& A, const BigInt& B,
                                               const BigInt& delta, int digits);

} // namespace calvenor
