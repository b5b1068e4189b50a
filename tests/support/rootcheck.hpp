// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubicsolver.hpp"
#include "exact/numbertext.hpp"
#include "quadratic/quadraticsolver.hpp"

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An independent exact checker for what the solvers show: keypad texts become rationals, the shown
// texts become their 15-digit rounding intervals, and Sturm sequences count the real roots up to each
// end of an interval, so every printed root is proved to be the right root, correctly rounded.
namespace calvenor::check {

using Rational = boost::multiprecision::cpp_rational;

// Polynomials with integer coefficients, constant term first, and what Sturm sequences need of them.
using IntPoly = std::vector<boost::multiprecision::cpp_int>;
// Drops leading zero coefficients.
void trim(IntPoly& p);
IntPoly derivative(const IntPoly& p);
// p divided by the gcd of its coefficients (the sign is kept).
IntPoly primitive(IntPoly p);
// A positive multiple of the remainder of n / d, made primitive.
IntPoly positiveRemainder(IntPoly n, const IntPoly& d);

// The exact value of a keypad text ("" and "-" are 0); nullopt when the text is not of the keypad's form.
std::optional<Rational> keypadValue(std::string_view text);

// A shown number text: its value and the interval of numbers that round to it at `digits` significant
// digits, ties away from zero: [lo, hi) for a positive text, (lo, hi] for a negative one, {0} for "0".
struct NumberInterval {
    Rational value;
    Rational lo;
    Rational hi;
    bool loClosed = true;
    bool hiClosed = true;
};

// nullopt unless the text is a number text exactly as formatNumberText writes it, with at most `digits`
// significant digits.
std::optional<NumberInterval> parseNumberText(std::string_view text, int digits = significantDigits);

// What a solver showed: the case and the result fields' texts.
template <class Case, std::size_t N> struct Shown {
    Case kind{};
    std::array<std::string, N> x;
};
using QuadraticShown = Shown<QuadraticCase, 2>;
using CubicShown = Shown<CubicCase, 3>;
QuadraticShown shownOf(const QuadraticSolution& s);
CubicShown shownOf(const CubicSolution& s);

// Empty when the shown results are right for the typed texts; otherwise what is wrong.
std::string checkQuadratic(std::string_view a, std::string_view b, std::string_view c, const QuadraticShown& shown);
std::string checkCubic(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                       const CubicShown& shown);
inline std::string checkQuadratic(std::string_view a, std::string_view b, std::string_view c,
                                  const QuadraticSolution& s) {
    return checkQuadratic(a, b, c, shownOf(s));
}
inline std::string checkCubic(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                              const CubicSolution& s) {
    return checkCubic(a, b, c, d, shownOf(s));
}

// A double as the exact rational it stores (finite values only).
Rational exactValue(double value);

} // namespace calvenor::check
