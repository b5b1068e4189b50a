// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rational roots of an integer cubic, found from the isolating intervals of its real roots (so a
// rational root is found however close its neighbours lie), and the quadratic left once one is divided out.

#include "cubic/cubiccases.hpp"
#include "exact/certify.hpp"

#include <optional>
#include <vector>

namespace calvenor {

// p divided by the gcd of its coefficients.
Polynomial primitivePart(Polynomial p);

// A rational root of the primitive integer polynomial p with a·x within one of round(a·estimate), if there
// is one: three candidates tested exactly. Cheap, and it finds the root whenever the estimate is good to
// better than 1/(2|a|); a poor estimate only misses it.
std::optional<Rational> rationalRootNear(const Polynomial& p, const Rational& estimate);

// The rational root of the primitive integer polynomial p in `interval` (which isolates one simple root,
// as cubicRootIntervals gives them), if that root is rational. A root
// u/v in lowest terms has v | a, so a·x is an integer: the root is certified to enough digits that a·x is
// known to within 1/20, and that integer over a is tested exactly. The estimate only saves time.
std::optional<Rational> rationalRootIn(const Polynomial& p, const RootInterval& interval,
                                       const std::optional<Rational>& estimate = std::nullopt);

// q with p = (v·x − u)·q for the root u/v of p in lowest terms (q has integer coefficients).
std::optional<Polynomial> divideOut(const Polynomial& p, const Rational& root);

} // namespace calvenor
