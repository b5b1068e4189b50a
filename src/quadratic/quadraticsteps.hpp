// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/equation.hpp"
#include "quadratic/quadraticsolver.hpp"

#include <string>

namespace calvenor {

// The working of a solved a·X² + b·X + c = 0, one step a line: the equation and its coefficients, the
// discriminant with the numbers put in, the case it decides, the formula with its values, each root with
// its exact form and its value, and the vertex. Every number is exact: the typed decimals, fractions,
// surds; "≈" stands only before a root's 15-digit value.
//
// `typed`: the equation the Enter read; `solution`: what it made of it, its roots with their forms as
// their fields and tooltips show them. Empty for a zero leading coefficient.
std::string quadraticSteps(const Equation& typed, const QuadraticSolution& solution);

} // namespace calvenor
