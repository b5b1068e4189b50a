// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/equation.hpp"
#include "exact/numbertext.hpp"

#include <string>
#include <string_view>

namespace calvenor {

enum class QuadraticCase { LeadingZero, NoRealRoots, DoubleRoot, TwoRoots };

// Roots of a·X² + b·X + c = 0 for the typed coefficients, as the result fields show them:
// X1 = (√D − b)/(2a), X2 = (−b − √D)/(2a), each the exact root correctly rounded to a number text;
// complexRootText twice for NoRealRoots; both empty for LeadingZero. `digits`: significant digits of
// the texts (the fields show 15).
struct QuadraticSolution {
    QuadraticCase kind = QuadraticCase::LeadingZero;
    std::string x1;
    std::string x2;
};

QuadraticSolution solveQuadratic(const Equation& equation, int digits = significantDigits);
// The same for coefficient texts.
QuadraticSolution solveQuadratic(std::string_view a, std::string_view b, std::string_view c,
                                 int digits = significantDigits);

// The vertex (−b/(2a), (4ac − b²)/(4a)) of a solved equation (a non-zero): number texts of the
// exact values, correctly rounded, and the nearest doubles (±infinity beyond the double range).
struct QuadraticVertex {
    std::string xText;
    std::string yText;
    double x = 0;
    double y = 0;
};

QuadraticVertex quadraticVertex(const Equation& equation);
QuadraticVertex quadraticVertex(std::string_view a, std::string_view b, std::string_view c);

} // namespace calvenor
