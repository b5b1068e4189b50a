// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Quadratic surds, real (p + q·√r)/s and non-real (p + q·√r·i)/s, and the rationals among them, with
// exact comparison, evaluation and rounding: the numbers an exact form of a root can be.

#include "exact/certify.hpp"
#include "exact/provenform.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace calvenor {

// The number (p + q·√r)/s, or (p + q·√r·i)/s when `imaginary`: s > 0, gcd(p, q, s) = 1. Real: q = 0 and
// r = 1 for a rational number, otherwise r >= 2 is not a perfect square. Imaginary: q != 0, r >= 1
// (r = 1: (p + q·i)/s). `simplified`: r is proven square-free (always true for rationals).
struct Surd {
    BigInt p;
    BigInt q;
    BigInt r{1};
    BigInt s{1};
    bool simplified = true;
    bool imaginary = false;

    bool rational() const { return q == 0; }
};

Surd surdOf(const Rational& x);
// (p + q·√r)/s (times i on the radical when `imaginary`) brought to the form above.
Surd normalisedSurd(BigInt p, BigInt q, BigInt r, BigInt s, bool simplified, bool imaginary = false);
Surd conjugate(Surd z);

// Real surds only: the sign, and x against y (both rational or irrational with the same r).
int sign(const Surd& x);
int compare(const Surd& x, const Surd& y);
// p(x) == 0, exactly.
bool isRootOf(const Polynomial& p, const Surd& x);
// x rounded to `digits` significant digits, to nearest (ties away from zero for rationals); each part of
// a non-real x.
RootDigits roundSignificant(const Surd& x, int digits);
// "5", "-7/2", "(3+√5)/2", "√2/2", "-√2/2", "1-√2", "2√3"; "(-1+√3i)/2", "2i", "-2i", "(-1+i)/2", "i",
// "1-√2i", "√3i/2", "2√3i": ASCII minus as in number texts.
std::string exactFormText(const Surd& x);

// x as a form proveForm can prove.
std::shared_ptr<const ExactNumber> exactNumber(Surd x);

// The roots of a·x² + b·x + c (a != 0) with its discriminant D = quadraticDiscriminant: for D >= 0
// (−b + √D)/(2a) and (−b − √D)/(2a); for D < 0 the one with positive imaginary part first, r the
// square-free part of −D.
std::array<Surd, 2> quadraticSurds(const Polynomial& p, const BigInt& D);

} // namespace calvenor
