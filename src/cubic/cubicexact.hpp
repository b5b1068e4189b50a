// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubicsolver.hpp"
#include "forms/rootforms.hpp"

#include <array>
#include <string_view>

namespace calvenor {

// The exact forms of the roots `shown` (what solveCubic gave for this equation), each proven
// to be that root and to round to its text; an empty RootForm where none is proven:
// - triple and double roots are rational;
// - a rational root is found by the rational root test in the isolating intervals of the real roots,
//   however close they lie; once it is divided out, the other two are the roots of an integer quadratic
//   (fractions or surds);
// - with no rational root (one irrational real root, or three irreducible ones) there is no form;
// - "虚根" fields (cubicComplexForms) and coefficients beyond maxExactDigits get none.
std::array<RootForm, 3> cubicRootForms(const Equation& equation, const CubicSolution& shown);
// The same for coefficient texts.
std::array<RootForm, 3> cubicRootForms(std::string_view a, std::string_view b, std::string_view c,
                                       std::string_view d, const CubicSolution& shown);

} // namespace calvenor
