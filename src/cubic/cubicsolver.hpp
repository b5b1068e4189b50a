// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubiccases.hpp"
#include "exact/equation.hpp"
#include "exact/numbertext.hpp"
#include "exact/rootvalue.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace calvenor {

// What one Enter makes of a·X³ + b·X² + c·X + d = 0: the case analysis (A, B, C, Δ), the exact primitive
// polynomial, and the roots in the fields' order, each the exact root correctly rounded:
// - TripleRoot: all three the same;
// - OneRealRoot: X1 the real root, X2 = x + y·i and X3 = x − y·i with y > 0 (each part rounded);
// - DoubleRoot: X1 the simple root, X2 = X3 the double one;
// - ThreeRealRoots: for a > 0 the smallest, the largest, the middle one; reversed for a < 0;
// - LeadingZero: none.
// proveCubicForms adds the exact forms and, where there is one, the rational root and the quadratic
// left once it is divided out.
struct CubicSolution {
    CubicCases cases;
    Polynomial polynomial;
    std::array<RootValue, 3> roots;
    // A rational root r and q with polynomial = (v·x − u)·q for r = u/v in lowest terms.
    std::optional<Rational> rationalRoot;
    std::optional<Polynomial> quotient;

    CubicCase kind() const { return cases.kind; }
};

// `digits`: significant digits of the roots as shown (the fields show 15).
CubicSolution solveCubic(const Equation& equation, int digits = significantDigits);
// The same for coefficient texts.
CubicSolution solveCubic(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                         int digits = significantDigits);

} // namespace calvenor
