// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubicsolver.hpp"
#include "exact/equation.hpp"
#include "exact/numbertext.hpp"
#include "forms/rootforms.hpp"

#include <array>
#include <string>
#include <string_view>

namespace calvenor {

// What the "虚根" fields stand for when the cubic has one real root: X2 = x + y·i and X3 = x − y·i with
// y > 0, each part the exact value correctly rounded to `digits` significant digits (complexNumberText);
// X1, and all three for other cubics, empty.
std::array<std::string, 3> cubicComplexRoots(const Equation& equation, int digits = significantDigits);
// The same for coefficient texts.
std::array<std::string, 3> cubicComplexRoots(std::string_view a, std::string_view b, std::string_view c,
                                             std::string_view d, int digits = significantDigits);

// Their exact forms when the real root is rational, as `realRoot` (X1's form from cubicRootForms) tells:
// the pair are then the roots of the integer quadratic left once it is divided out, each proven to be that
// root and to round to its value in `values` (what cubicComplexRoots gave); empty RootForms otherwise and
// for coefficients beyond maxExactDigits.
std::array<RootForm, 3> cubicComplexForms(const Equation& equation, const RootForm& realRoot,
                                          const std::array<std::string, 3>& values);
// The same for coefficient texts.
std::array<RootForm, 3> cubicComplexForms(std::string_view a, std::string_view b, std::string_view c,
                                          std::string_view d, const RootForm& realRoot,
                                          const std::array<std::string, 3>& values);

} // namespace calvenor
