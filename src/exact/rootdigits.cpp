// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/rootdigits.hpp"

#include "exact/numbertext.hpp"

namespace calvenor {

namespace mp = boost::multiprecision;

// Renders rounded roots as text and compares them by value. numberText and sameNumber branch on
// which alternative the variant holds, and complex values are handled part by part.
ComplexDecimal conjugate(ComplexDecimal z) {
    z.im.mantissa = -z.im.mantissa;
    return z;
}

std::string complexNumberText(const ComplexDecimal& z) {
    std::string out = z.re.mantissa == 0 ? std::string() : decimalText(z.re);
    if (z.im.mantissa == 0) return out.empty() ? "0" : out;
    const bool negative = z.im.mantissa < 0;
    // No plus is written when the real part was left out, so 0 + 1i gives "i".
    if (negative)
        out += '-';
    else if (!out.empty())
        out += '+';
    std::string magnitude = decimalText({BigInt(mp::abs(z.im.mantissa)), z.im.exponent});
    if (magnitude != "1") out += magnitude;
    return out + "i";
}

std::string numberText(const RootDigits& d) {
    if (const auto* x = std::get_if<Decimal>(&d)) return decimalText(*x);
    return complexNumberText(std::get<ComplexDecimal>(d));
}

bool sameNumber(const RootDigits& x, const RootDigits& y) {
    // A real decimal never equals a complex one, even one whose imaginary part is zero.
    if (x.index() != y.index()) return false;
    if (const auto* a = std::get_if<Decimal>(&x)) return Rational(*a) == Rational(std::get<Decimal>(y));
    const auto &z = std::get<ComplexDecimal>(x), &w = std::get<ComplexDecimal>(y);
    return Rational(z.re) == Rational(w.re) && Rational(z.im) == Rational(w.im);
}

} // namespace calvenor
