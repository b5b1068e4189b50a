// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/rootforms.hpp"

#include "exact/numbertext.hpp"

namespace calvenor {

// Turns a candidate root into displayable exact text, giving nothing unless it is simplified,
// satisfies the polynomial and rounds to the shown digits.
std::optional<RootForm> provenForm(const Polynomial& p, const Surd& x, const std::string& shown) {
    if (!x.simplified || !isRootOf(p, x)) return std::nullopt;
    if (decimalText(roundSignificant(x, significantDigits)) != shown) return std::nullopt;
    const Decimal precise = roundSignificant(x, preciseDigits);
    // True only when rounding lost nothing: 1/4 survives as 0.25, while 1/3 does not.
    const bool exact = x.rational() && Rational(precise) == Rational(x.p, x.s);
    return RootForm{exactFormText(x), decimalText(precise), exact};
}

} // namespace calvenor
