// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticsolver.hpp"

#include "exact/certify.hpp"
#include "exact/complexroots.hpp"
#include "exact/numbertext.hpp"

namespace calvenor {

QuadraticCases classifyQuadratic(const Polynomial& p) {
    if (p[0] == 0) return {};
    BigInt d = quadraticDiscriminant(p);
    const QuadraticCase kind = d < 0    ? QuadraticCase::NoRealRoots
                               : d == 0 ? QuadraticCase::DoubleRoot
                                        : QuadraticCase::TwoRoots;
    return {kind, std::move(d)};
}

QuadraticSolution solveQuadratic(std::string_view at, std::string_view bt, std::string_view ct, int digits) {
    return solveQuadratic(parseExactEquation({at, bt, ct}), digits);
}

QuadraticSolution solveQuadratic(const Equation& equation, int digits) {
    QuadraticSolution out;
    // The primitive part has the same roots, and D the same sign.
    out.polynomial = primitivePart(equation.coefficients);
    out.cases = classifyQuadratic(out.polynomial);
    const Polynomial& p = out.polynomial;
    const BigInt &a = p[0], &b = p[1], &c = p[2], &d = out.cases.discriminant;
    switch (out.cases.kind) {
    case QuadraticCase::LeadingZero:
        return out;
    case QuadraticCase::NoRealRoots: {
        out.roots = complexPair([p, d](int n) { return quadraticComplexRoot(p, d, n); }, digits);
        return out;
    }
    case QuadraticCase::DoubleRoot: {
        const RootValue root = rationalValue(Rational(-b, 2 * a), digits);
        out.roots = {root, root};
        return out;
    }
    case QuadraticCase::TwoRoots:
        break;
    }

    // Estimates without cancellation: q = −(b + sign(b)·√D)/2 gives the roots q/a and c/q.
    const Approx root = boost::multiprecision::sqrt(toApprox(d));
    const Approx q = -(toApprox(b) + (b < 0 ? -root : root)) / 2;
    const Approx far = q / toApprox(a), near = toApprox(c) / q;
    // X1 = (√D − b)/(2a) is c/q for b >= 0 and q/a for b < 0.
    const Approx& x1 = b < 0 ? far : near;
    const Approx& x2 = b < 0 ? near : far;
    // X1 lies above the vertex for a > 0, below it for a < 0; X2 on the other side.
    const std::optional<Rational> none, v = Rational(-b, 2 * a);
    const bool x1Above = a > 0;
    out.roots = {certifiedRoot(p, {x1Above ? v : none, x1Above ? none : v}, toRational(x1), digits),
                 certifiedRoot(p, {x1Above ? none : v, x1Above ? v : none}, toRational(x2), digits)};
    return out;
}

QuadraticVertex quadraticVertex(std::string_view at, std::string_view bt, std::string_view ct) {
    return quadraticVertex(parseExactEquation({at, bt, ct}));
}

QuadraticVertex quadraticVertex(const Equation& equation) {
    const BigInt &a = equation.coefficients[0], &b = equation.coefficients[1];
    if (a == 0) return {};
    // The ordinate of the scaled coefficients is 10^scale times the typed equation's.
    const Rational y = divideByPowerOfTen(Rational(-quadraticDiscriminant(equation.coefficients), 4 * a), equation.scale);
    const Rational x(-b, 2 * a);
    return {exactNumberText(x), exactNumberText(y), nearestDouble(x), nearestDouble(y)};
}

} // namespace calvenor
