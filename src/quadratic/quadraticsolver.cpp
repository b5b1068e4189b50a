// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticsolver.hpp"

#include "exact/certify.hpp"
#include "exact/numbertext.hpp"

namespace calvenor {

QuadraticSolution solveQuadratic(std::string_view at, std::string_view bt, std::string_view ct, int digits) {
    return solveQuadratic(parseExactEquation({at, bt, ct}), digits);
}

QuadraticSolution solveQuadratic(const Equation& equation, int digits) {
    const Polynomial& p = equation.coefficients;
    const BigInt &a = p[0], &b = p[1], &c = p[2];
    if (a == 0) return {QuadraticCase::LeadingZero, {}, {}};
    const BigInt d = b * b - 4 * a * c;
    if (d < 0)
        return {QuadraticCase::NoRealRoots, std::string(complexRootText), std::string(complexRootText)};
    const Rational vertex(-b, 2 * a);
    if (d == 0) {
        std::string root = decimalText(roundSignificant(vertex, digits));
        return {QuadraticCase::DoubleRoot, root, root};
    }

    // Estimates without cancellation: q = −(b + sign(b)·√D)/2 gives the roots q/a and c/q.
    const Approx root = boost::multiprecision::sqrt(toApprox(d));
    const Approx q = -(toApprox(b) + (b < 0 ? -root : root)) / 2;
    const Approx far = q / toApprox(a), near = toApprox(c) / q;
    // X1 = (√D − b)/(2a) is c/q for b >= 0 and q/a for b < 0.
    const Approx& x1 = b < 0 ? far : near;
    const Approx& x2 = b < 0 ? near : far;
    // X1 lies above the vertex for a > 0, below it for a < 0; X2 on the other side.
    const std::optional<Rational> none, v = vertex;
    const bool x1Above = a > 0;
    const Decimal r1 = certifyRoot(p, x1Above ? v : none, x1Above ? none : v, toRational(x1), digits);
    const Decimal r2 = certifyRoot(p, x1Above ? none : v, x1Above ? v : none, toRational(x2), digits);
    return {QuadraticCase::TwoRoots, decimalText(r1), decimalText(r2)};
}

QuadraticVertex quadraticVertex(std::string_view at, std::string_view bt, std::string_view ct) {
    return quadraticVertex(parseExactEquation({at, bt, ct}));
}

QuadraticVertex quadraticVertex(const Equation& equation) {
    const BigInt &a = equation.coefficients[0], &b = equation.coefficients[1], &c = equation.coefficients[2];
    if (a == 0) return {};
    // The ordinate of the scaled coefficients is 10^scale times the typed equation's.
    const Rational y = divideByPowerOfTen(Rational(4 * a * c - b * b, 4 * a), equation.scale);
    const Rational x(-b, 2 * a);
    return {exactNumberText(x), exactNumberText(y), nearestDouble(x), nearestDouble(y)};
}

} // namespace calvenor
