// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicsolver.hpp"

#include "cubic/cubiccomplex.hpp"
#include "exact/certify.hpp"
#include "exact/numbertext.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace calvenor {

namespace mp = boost::multiprecision;

namespace {

// x and y scaled by one power of two into the double range, so that atan2 sees their ratio.
std::pair<double, double> commonScale(const Approx& x, const Approx& y) {
    int ex = 0, ey = 0;
    mp::frexp(x, &ex);
    mp::frexp(y, &ey);
    const int e = x == 0 ? ey : y == 0 ? ex : std::max(ex, ey);
    return {mp::ldexp(x, -e).convert_to<double>(), mp::ldexp(y, -e).convert_to<double>()};
}

// The roots r1 < r2 < r3 when Δ < 0 (so A > 0), each certified in its isolating interval.
std::array<RootValue, 3> threeRoots(const Polynomial& p, const CubicCases& cases, int digits) {
    const BigInt &a = p[0], &b = p[1], &A = cases.A, &B = cases.B, &delta = cases.delta;
    const Approx aa = toApprox(a), ba = toApprox(b), rootA = mp::sqrt(toApprox(A));

    // Estimates from the trigonometric formulas, with cos θ and sin θ from exact integers:
    // cos θ ∝ 2Ab − 3aB and sin θ ∝ 3|a|·√(−Δ), so θ keeps full precision even near a double root.
    const auto [x, y] = commonScale(toApprox(BigInt(2 * A * b - 3 * a * B)),
                                    3 * mp::abs(aa) * mp::sqrt(toApprox(BigInt(-delta))));
    const double third = std::atan2(y, x) / 3, cs = std::cos(third), sn = std::sin(third) * std::sqrt(3.0);
    std::array<Approx, 3> estimates;
    const std::array<double, 3> k{-2 * cs, cs + sn, cs - sn};
    for (std::size_t i = 0; i < 3; ++i)
        estimates[i] = (rootA * Approx(k[i]) - ba) / (3 * aa);
    std::sort(estimates.begin(), estimates.end());

    const std::vector<RootInterval> intervals = cubicRootIntervals(p, cases);
    std::array<RootValue, 3> roots;
    for (std::size_t i = 0; i < 3; ++i)
        roots[i] = certifiedRoot(p, intervals[i], toRational(estimates[i]), digits);
    return roots;
}

} // namespace

CubicSolution solveCubic(std::string_view at, std::string_view bt, std::string_view ct, std::string_view dt,
                         int digits) {
    return solveCubic(parseExactEquation({at, bt, ct, dt}), digits);
}

CubicSolution solveCubic(const Equation& equation, int digits) {
    CubicSolution out;
    // The primitive part has the same roots, and A, B, C, Δ the same signs.
    out.polynomial = primitivePart(equation.coefficients);
    const Polynomial& p = out.polynomial;
    out.cases = classifyCubic(p);
    const CubicCases& cases = out.cases;
    switch (cases.kind) {
    case CubicCase::LeadingZero:
        break;
    case CubicCase::TripleRoot:
        out.roots.fill(rationalValue(tripleRoot(p), digits));
        break;
    case CubicCase::DoubleRoot: {
        const RootValue twice = rationalValue(doubleRoot(cases), digits);
        out.roots = {rationalValue(simpleRootBesideDouble(p, cases), digits), twice, twice};
        break;
    }
    case CubicCase::OneRealRoot: {
        // x = (−b − ∛Y1 − ∛Y2)/(3a).
        const auto [u, v] = cubeRootEstimates(p, cases);
        const Approx x = (-toApprox(p[1]) - u - v) / (3 * toApprox(p[0]));
        const auto pair = complexPair([p, cases](int n) { return cubicComplexRoot(p, cases, n); }, digits);
        out.roots = {certifiedRoot(p, {}, toRational(x), digits), pair[0], pair[1]};
        break;
    }
    case CubicCase::ThreeRealRoots:
        out.roots = fieldOrder(threeRoots(p, cases, digits), p[0]);
        break;
    }
    return out;
}

} // namespace calvenor
