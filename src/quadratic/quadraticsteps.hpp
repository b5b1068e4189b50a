// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/equation.hpp"
#include "exact/stepwriting.hpp"
#include "quadratic/quadraticsolver.hpp"

#include <array>
#include <string>

namespace calvenor {

// The working of a solved a·X² + b·X + c = 0, one step a line: the equation and its coefficients, the
// discriminant with the numbers put in, the case it decides, the formula with its values, each root with
// its exact form and its value, and the vertex. Every number is exact: the typed decimals, fractions,
// surds; "≈" stands only before a root's 15-digit value.
//
// `typed`: the equation the Enter read; `primitive`: its primitive polynomial, whose case and
// discriminant `kind` and `discriminant` are; `roots`: X1 and X2 as their fields and tooltips show them.
std::string quadraticSteps(const Equation& typed, const Polynomial& primitive, QuadraticCase kind,
                           const BigInt& discriminant, const std::array<RootStep, 2>& roots);

} // namespace calvenor
