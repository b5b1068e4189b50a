// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/complexroots.hpp"

namespace calvenor {

namespace mp = boost::multiprecision;

ComplexDecimal quadraticComplexRoot(const Polynomial& p, const BigInt& D, int digits) {
    const BigInt &a = p[0], &b = p[1];
    // The imaginary part is the positive root of (2a)²·y² + D.
    const BigInt twiceA = 2 * a;
    const Polynomial imaginary{twiceA * twiceA, 0, D};
    const Approx estimate = mp::sqrt(toApprox(BigInt(-D))) / mp::abs(toApprox(twiceA));
    return ComplexDecimal{roundSignificant(Rational(-b, twiceA), digits),
                          certifyRoot(imaginary, Rational(0), std::nullopt, toRational(estimate), digits)};
}

} // namespace calvenor
