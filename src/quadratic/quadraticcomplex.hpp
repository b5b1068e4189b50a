// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/equation.hpp"
#include "exact/numbertext.hpp"
#include "forms/rootforms.hpp"

#include <array>
#include <string>
#include <string_view>

namespace calvenor {

// What the "虚根" fields stand for when D < 0: X1 = p + q·i and X2 = p − q·i with q > 0, each part the
// exact value correctly rounded to `digits` significant digits (complexNumberText); both empty otherwise.
std::array<std::string, 2> quadraticComplexRoots(const Equation& equation, int digits = significantDigits);
// The same for coefficient texts.
std::array<std::string, 2> quadraticComplexRoots(std::string_view a, std::string_view b, std::string_view c,
                                                 int digits = significantDigits);

// Their exact forms (complex quadratic surds), each proven to be that root and to round to its value in
// `values` (what quadraticComplexRoots gave); an empty RootForm where none is proven and for coefficients
// beyond maxExactDigits.
std::array<RootForm, 2> quadraticComplexForms(const Equation& equation, const std::array<std::string, 2>& values);
// The same for coefficient texts.
std::array<RootForm, 2> quadraticComplexForms(std::string_view a, std::string_view b, std::string_view c,
                                              const std::array<std::string, 2>& values);

} // namespace calvenor
