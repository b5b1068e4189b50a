// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A root rounded to a number of significant digits: a real decimal or a complex one.

#include "exact/decimal.hpp"

#include <string>
#include <variant>

namespace calvenor {

// re + im·i, each part a decimal.
struct ComplexDecimal {
    Decimal re;
    Decimal im;
};

ComplexDecimal conjugate(ComplexDecimal z);

// "-0.5+0.866025403784439i", "2-3i", "1.5E-07+2i", "i", "-i": the parts' number texts, a zero real part
// left out and a unit imaginary part without its "1".
std::string complexNumberText(const ComplexDecimal& z);

using RootDigits = std::variant<Decimal, ComplexDecimal>;

// The number text of a real root, the complex number text of a non-real one.
std::string numberText(const RootDigits& d);
// The same number (not the same digits: "1.50" and "1.5" are equal).
bool sameNumber(const RootDigits& x, const RootDigits& y);

} // namespace calvenor
