// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/complexroots.hpp"

#include "exact/numbertext.hpp"

#include <boost/math/special_functions/cbrt.hpp>

namespace calvenor {

namespace mp = boost::multiprecision;

ComplexDecimal conjugate(ComplexDecimal z) {
    z.im.mantissa = -z.im.mantissa;
    return z;
}

std::string complexNumberText(const ComplexDecimal& z) {
    std::string out = z.re.mantissa == 0 ? std::string() : decimalText(z.re);
    if (z.im.mantissa == 0) return out.empty() ? "0" : out;
    const bool negative = z.im.mantissa < 0;
    if (negative)
        out += '-';
    else if (!out.empty())
        out += '+';
    std::string magnitude = decimalText({BigInt(mp::abs(z.im.mantissa)), z.im.exponent});
    if (magnitude != "1") out += magnitude;
    return out + "i";
}

std::optional<ComplexDecimal> quadraticComplexRoot(const Polynomial& p, int digits) {
    const BigInt &a = p[0], &b = p[1], &c = p[2];
    if (a == 0) return std::nullopt;
    const BigInt d = b * b - 4 * a * c;
    if (d >= 0) return std::nullopt;
    // The imaginary part is the positive root of (2a)²·y² + D.
    const BigInt twiceA = 2 * a;
    const Polynomial imaginary{twiceA * twiceA, 0, d};
    const Approx estimate = mp::sqrt(toApprox(BigInt(-d))) / mp::abs(toApprox(twiceA));
    return ComplexDecimal{roundSignificant(Rational(-b, twiceA), digits),
                          certifyRoot(imaginary, Rational(0), std::nullopt, toRational(estimate), digits)};
}

std::optional<ComplexDecimal> cubicComplexRoot(const Polynomial& p, const BigInt& A, const BigInt& B,
                                               const BigInt& delta, int digits) {
    const BigInt &a = p[0], &b = p[1], &c = p[2], &d = p[3];
    if (a == 0 || delta <= 0) return std::nullopt;

    // Estimates from Shengjin's formulas (as the solver's): ∛Y1 and ∛Y2 = A/∛Y1, the real part
    // (−2b + ∛Y1 + ∛Y2)/(6a) and the imaginary part √3·|∛Y1 − ∛Y2|/(6|a|) = √3·√Δ/(2(∛Y1² + A + ∛Y2²)),
    // free of cancellation. Poor estimates only cost time.
    const BigInt s = 2 * A * b - 3 * a * B;
    const Approx rootDelta = mp::sqrt(toApprox(delta)), root = 3 * mp::abs(toApprox(a)) * rootDelta;
    const Approx far = (toApprox(s) + (s < 0 ? -root : root)) / 2;
    const Approx u = boost::math::cbrt(far);
    const Approx v = u == 0 ? Approx(0) : toApprox(A) / u;
    const Approx reEstimate = (u + v - 2 * toApprox(b)) / (6 * toApprox(a));
    const Approx imEstimate = mp::sqrt(Approx(3)) * rootDelta / (2 * (u * u + toApprox(A) + v * v));

    // With the real root r and the pair x ± y·i: x = (−b/a − r)/2, an affine image of r, so x is the one
    // real root of a²·p(−b/a − 2x)/(−a) = 8a²x³ + 8ab·x² + 2(b² + ac)·x + (bc − ad).
    const Polynomial real{8 * a * a, 8 * a * b, 2 * (b * b + a * c), b * c - a * d};
    const Decimal re = certifyRoot(real, std::nullopt, std::nullopt, toRational(reEstimate), digits);

    // The squared differences of the roots are the roots of the resolvent
    // R(t) = t³ + 6P·t² + 9P²·t + 4P³ + 27Q² of the depressed cubic z³ + P·z + Q; the pair gives
    // (2y·i)² = −4y². Unless r = x, the other two, (r − x ∓ y·i)², are not real, so −4y² is R's one real
    // root and y the one positive root of −3a⁴·R(−4y²) = 192a⁴y⁶ + 96Aa²y⁴ + 12A²y² − Δ. When r = x, that
    // is r = −b/(3a), the depressed cubic is z³ + P·z with P = −A/(3a²) > 0 and the pair ±√P·i: y is the
    // positive root of 3a²y² + A.
    Polynomial imaginary;
    if (signAt(p, Rational(-b, 3 * a)) == 0) {
        imaginary = {3 * a * a, 0, A};
    } else {
        const BigInt a2 = a * a;
        imaginary = {192 * a2 * a2, 0, 96 * A * a2, 0, 12 * A * A, 0, -delta};
    }
    const Decimal im = certifyRoot(imaginary, Rational(0), std::nullopt, toRational(imEstimate), digits);
    return ComplexDecimal{re, im};
}

} // namespace calvenor
