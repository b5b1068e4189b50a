// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubiccomplex.hpp"

namespace calvenor {

namespace mp = boost::multiprecision;

ComplexDecimal cubicComplexRoot(const Polynomial& p, const CubicCases& cases, int digits) {
    const BigInt &a = p[0], &b = p[1], &c = p[2], &d = p[3], &A = cases.A, &delta = cases.delta;

    // Estimates from Shengjin's ∛Y1 and ∛Y2: the real part (−2b + ∛Y1 + ∛Y2)/(6a) and the imaginary part
    // √3·|∛Y1 − ∛Y2|/(6|a|) = √3·√Δ/(2(∛Y1² + A + ∛Y2²)), free of cancellation. Poor estimates only cost
    // time.
    const auto [u, v] = cubeRootEstimates(p, cases);
    const Approx reEstimate = (u + v - 2 * toApprox(b)) / (6 * toApprox(a));
    const Approx imEstimate = mp::sqrt(Approx(3)) * mp::sqrt(toApprox(delta)) / (2 * (u * u + toApprox(A) + v * v));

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
