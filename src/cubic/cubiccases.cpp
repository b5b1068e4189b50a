// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubiccases.hpp"

#include <boost/math/special_functions/cbrt.hpp>

#include <algorithm>

namespace calvenor {

namespace mp = boost::multiprecision;

CubicCases classifyCubic(const Polynomial& p) {
    const BigInt &a = p[0], &b = p[1], &c = p[2], &d = p[3];
    CubicCases out;
    if (a == 0) return out;
    out.A = b * b - 3 * a * c;
    out.B = b * c - 9 * a * d;
    out.C = c * c - 3 * b * d;
    if (out.A == 0 && out.B == 0) {
        out.kind = CubicCase::TripleRoot;
        return out;
    }
    out.delta = out.B * out.B - 4 * out.A * out.C;
    out.kind = out.delta == 0  ? CubicCase::DoubleRoot
               : out.delta > 0 ? CubicCase::OneRealRoot
                               : CubicCase::ThreeRealRoots;
    return out;
}

Rational tripleRoot(const Polynomial& p) {
    return Rational(-p[1], 3 * p[0]);
}

Rational simpleRootBesideDouble(const Polynomial& p, const CubicCases& cases) {
    return Rational(cases.B * p[0] - p[1] * cases.A, p[0] * cases.A);
}

Rational doubleRoot(const CubicCases& cases) {
    return Rational(-cases.B, 2 * cases.A);
}

CubeRootEstimates cubeRootEstimates(const Polynomial& p, const CubicCases& cases) {
    const BigInt &a = p[0], &b = p[1], &A = cases.A, &B = cases.B;
    const BigInt s = 2 * A * b - 3 * a * B;
    const Approx root = 3 * mp::abs(toApprox(a)) * mp::sqrt(toApprox(cases.delta));
    const Approx far = (toApprox(s) + (s < 0 ? -root : root)) / 2;
    const Approx u = boost::math::cbrt(far);
    return {u, u == 0 ? Approx(0) : toApprox(A) / u};
}

std::vector<RootInterval> cubicRootIntervals(const Polynomial& p, const CubicCases& cases) {
    const BigInt &a = p[0], &b = p[1], &c = p[2], &A = cases.A;
    if (cases.kind == CubicCase::OneRealRoot) return {RootInterval{}};
    if (cases.kind != CubicCase::ThreeRealRoots) return {};
    // A > 0: the critical points, roots of p' = 3a·x² + 2b·x + c either side of −b/(3a), separate the
    // roots once p has the sign of a at the lower one and the opposite sign at the upper one, which holds
    // for close enough approximations (p does not vanish at a critical point: the roots are simple).
    const Polynomial dp = derivative(p);
    const Approx rootA = mp::sqrt(toApprox(A));
    const Approx q = -(toApprox(b) + (b < 0 ? -rootA : rootA));
    std::array<Approx, 2> critical{q / (3 * toApprox(a)), toApprox(c) / q};
    std::sort(critical.begin(), critical.end());
    std::optional<Rational> lower = toRational(critical[0]), upper = toRational(critical[1]);
    const std::optional<Rational> none, inflection = Rational(-b, 3 * a);
    const int sa = a.sign();
    const auto separate = [&] {
        return lower && upper && *lower < *upper && signAt(p, *lower) == sa && signAt(p, *upper) == -sa;
    };
    for (int digits = 18; !separate(); digits *= 2) {
        if (digits > (1 << 20)) break; // not reached: close enough approximations separate
        lower = Rational(certifyRoot(dp, none, inflection, lower, digits));
        upper = Rational(certifyRoot(dp, inflection, none, upper, digits));
    }
    return {RootInterval{none, lower}, RootInterval{lower, upper}, RootInterval{upper, none}};
}

} // namespace calvenor
