// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/complexforms.hpp"

#include "exact/numbertext.hpp"

namespace calvenor {

// Being a root of p does not tell which root z is, since its conjugate passes that test too; the
// comparison with `value` ties the form to the root shown. A failed test gives nullopt, never an
// approximate form.
std::optional<RootForm> provenComplexForm(const Polynomial& p, const ComplexSurd& z, const std::string& value) {
    if (value.empty() || !z.simplified || !isRootOf(p, z)) return std::nullopt;
    if (complexNumberText(roundSignificant(z, significantDigits)) != value) return std::nullopt;
    const ComplexDecimal precise = roundSignificant(z, preciseDigits);
    // A Gaussian rational may be its own 30-digit value.
    const bool exact = z.r == 1 && Rational(precise.re) == Rational(z.p, z.s) && Rational(precise.im) == Rational(z.q, z.s);
    return RootForm{complexFormText(z), complexNumberText(precise), exact};
}

} // namespace calvenor
