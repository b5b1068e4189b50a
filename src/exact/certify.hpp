// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/decimal.hpp"
#include "exact/numbertext.hpp"
#include "exact/polynomial.hpp"

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <optional>
#include <vector>

namespace calvenor {

// A binary float with a 64-bit mantissa and an exponent range far beyond any typed coefficient: the
// working type of root estimates, which must neither overflow nor underflow.
using Approx = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void, int>,
    boost::multiprecision::et_off>;

Approx toApprox(const BigInt& x);
Approx toApprox(const Rational& x);
// The exact value of a finite estimate; nullopt for infinity and NaN.
std::optional<Rational> toRational(const Approx& x);

// The root of p in the open interval (lo, hi), correctly rounded to `digits` significant digits
// (ties away from zero). A missing end is -infinity or +infinity. The interval must hold exactly one
// root of p, a simple one, and p must not vanish at a given end. The estimate, if any, is where the
// search starts; a poor or missing one only costs time. Newton steps guide the search for at most
// `newtonRounds` rounds (far more than any equation needs), then exact bisection alone decides it.
Decimal certifyRoot(const Polynomial& p, const std::optional<Rational>& lo, const std::optional<Rational>& hi,
                    const std::optional<Rational>& estimate, int digits = significantDigits,
                    int newtonRounds = 2000);

} // namespace calvenor
