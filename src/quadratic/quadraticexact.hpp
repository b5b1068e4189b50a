// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/rootforms.hpp"
#include "quadratic/quadraticsolver.hpp"

#include <array>
#include <string_view>

namespace calvenor {

// The exact forms of the roots `shown` (what solveQuadratic gave for this equation): X1 and X2
// as integers, reduced fractions or simplified surds, each proven to be that root and to round to its
// text; an empty RootForm where none is proven, for "虚根" and for coefficients beyond maxExactDigits.
std::array<RootForm, 2> quadraticRootForms(const Equation& equation, const QuadraticSolution& shown);
// The same for coefficient texts.
std::array<RootForm, 2> quadraticRootForms(std::string_view a, std::string_view b, std::string_view c,
                                           const QuadraticSolution& shown);

} // namespace calvenor
