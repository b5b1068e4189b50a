// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/decimal.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace calvenor {

// The text shown for a number: at most 15 significant digits, no trailing zeros, "." as the point,
// fixed form for exponents -5..14, otherwise a mantissa with "E", a sign and at least two digits.
//
// The value is (-1)^negative × d1.d2d3… × 10^exponent, where `digits` are the significant digits
// (d1 non-zero; at most 15 of them in a field, more in a tooltip; trailing zeros allowed). Empty or
// all-zero digits give "0".
std::string formatNumberText(bool negative, std::string_view digits, long exponent);

// Shown in place of a root that is not real.
inline constexpr std::string_view complexRootText = "虚根";

inline constexpr int significantDigits = 15;
// Digits of the precise values in tooltips.
inline constexpr int preciseDigits = 30;

// The number text of a decimal: its significant digits (15 in a field, more in a tooltip).
std::string decimalText(const Decimal& d);
// The number text of x correctly rounded to the 15 significant digits it shows; any magnitude.
std::string exactNumberText(const Rational& x);

} // namespace calvenor
