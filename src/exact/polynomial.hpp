// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Integer polynomials, the one home of the algebra both equations share: values and signs at rationals,
// the derivative, the primitive part, the quadratic discriminant, rational roots and dividing one out.

#include "exact/decimal.hpp"

#include <optional>
#include <vector>

namespace calvenor {

// A polynomial with integer coefficients, the leading one first (a, b, c[, d] as typed).
using Polynomial = std::vector<BigInt>;

Polynomial derivative(const Polynomial& p);
// p(x) · den^degree, exact; its sign is the sign of p(x).
BigInt scaledValue(const Polynomial& p, const Rational& x);
int signAt(const Polynomial& p, const Rational& x);

// p divided by the gcd of its coefficients (p itself when they are all zero).
Polynomial primitivePart(Polynomial p);

// D = b² − 4ac of the quadratic p = {a, b, c}.
BigInt quadraticDiscriminant(const Polynomial& p);

// Exact forms are sought only for primitive integer polynomials (primitivePart) whose coefficients have
// at most this many digits.
inline constexpr int maxExactDigits = 400;
bool withinExactLimit(const Polynomial& primitive);

// An interval (lo, hi) holding exactly one root of p, a simple one; a missing end is ∓infinity.
struct RootInterval {
    std::optional<Rational> lo;
    std::optional<Rational> hi;
};

// A rational root of the primitive integer polynomial p with a·x within one of round(a·estimate), if there
// is one: three candidates tested exactly. Cheap, and it finds the root whenever the estimate is good to
// better than 1/(2|a|); a poor estimate only misses it.
std::optional<Rational> rationalRootNear(const Polynomial& p, const Rational& estimate);

// The rational root of the primitive integer polynomial p in `interval` (which isolates one simple root),
// if that root is rational. A root u/v in lowest terms has v | a, so a·x is an integer: the root is
// certified to enough digits that a·x is known to within 1/20, and that integer over a is tested exactly.
// The estimate only saves time.
std::optional<Rational> rationalRootIn(const Polynomial& p, const RootInterval& interval,
                                       const std::optional<Rational>& estimate = std::nullopt);

// q with p = (v·x − u)·q for the root u/v of p in lowest terms (q has integer coefficients).
std::optional<Polynomial> divideOut(const Polynomial& p, const Rational& root);

} // namespace calvenor
