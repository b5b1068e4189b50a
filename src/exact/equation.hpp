// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/certify.hpp"

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace calvenor {

// An equation as an Enter reads it: the typed coefficient texts, each parsed once (parseDecimal).
struct Equation {
    // The coefficients times 10^scale, leading first: the smallest integers (scaleToIntegers).
    Polynomial coefficients;
    long scale = 0;
    // Each coefficient's value as a double (coefficientValue).
    std::vector<double> values;
};

Equation parseEquation(std::span<const std::string_view> keypadTexts);
Equation parseEquation(std::initializer_list<std::string_view> keypadTexts);
// The same without the doubles (`values` stays empty): all that the solvers and the exact forms read.
Equation parseExactEquation(std::initializer_list<std::string_view> keypadTexts);

} // namespace calvenor
