// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/equation.hpp"
#include "exact/numbertext.hpp"
#include "exact/rootvalue.hpp"

#include <array>
#include <string>
#include <string_view>

namespace calvenor {

enum class QuadraticCase { LeadingZero, NoRealRoots, DoubleRoot, TwoRoots };

// The case of the integer quadratic p = {a, b, c} from D = b² − 4ac: a = 0 LeadingZero; otherwise D < 0
// NoRealRoots, D = 0 DoubleRoot, D > 0 TwoRoots. The one place the quadratic's case is decided.
struct QuadraticCases {
    QuadraticCase kind = QuadraticCase::LeadingZero;
    BigInt discriminant;
};
QuadraticCases classifyQuadratic(const Polynomial& p);

// What one Enter makes of a·X² + b·X + c = 0: the case, the exact primitive polynomial, and the roots
// in the fields' order, X1 = (√D − b)/(2a) and X2 = (−b − √D)/(2a), each the exact root correctly
// rounded (real), or for NoRealRoots X1 = p + q·i and X2 = p − q·i with q > 0 (each part rounded); no
// roots for LeadingZero. The forms are added by proveQuadraticForms.
struct QuadraticSolution {
    QuadraticCases cases;
    Polynomial polynomial;
    std::array<RootValue, 2> roots;

    QuadraticCase kind() const { return cases.kind; }
};

// `digits`: significant digits of the roots as shown (the fields show 15).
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
