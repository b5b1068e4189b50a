// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubiccases.hpp"
#include "exact/equation.hpp"
#include "exact/numbertext.hpp"

#include <string>
#include <string_view>

namespace calvenor {

// Roots of a·X³ + b·X² + c·X + d = 0 for the typed coefficients (classifyCubic), as the result fields show
// them (each the exact root correctly rounded to a number text):
// - TripleRoot: all three the same;
// - OneRealRoot: X1 the real root, X2 and X3 complexRootText;
// - DoubleRoot: X1 the simple root, X2 = X3 the double one;
// - ThreeRealRoots: for a > 0 the smallest, the largest, the middle one; reversed for a < 0;
// - LeadingZero: all empty.
// `digits`: significant digits of the texts (the fields show 15).
struct CubicSolution {
    CubicCase kind = CubicCase::LeadingZero;
    std::string x1;
    std::string x2;
    std::string x3;
};

CubicSolution solveCubic(const Equation& equation, int digits = significantDigits);
// The same for coefficient texts.
CubicSolution solveCubic(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                         int digits = significantDigits);

} // namespace calvenor
