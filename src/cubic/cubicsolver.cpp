// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicsolver.hpp"

#include "exact/certify.hpp"
#include "exact/numbertext.hpp"

#include <boost/math/special_functions/cbrt.hpp>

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
std::array<Decimal, 3> threeRoots(const Polynomial& p, const CubicCases& cases, int digits) {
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
    std::array<Decimal, 3> roots;
    for (std::size_t i = 0; i < 3; ++i)
        roots[i] = certifyRoot(p, intervals[i].lo, intervals[i].hi, toRational(estimates[i]), digits);
    return roots;
}

} // namespace

CubicSolution solveCubic(std::string_view at, std::string_view bt, std::string_view ct, std::string_view dt,
                         int digits) {
    return solveCubic(parseExactEquation({at, bt, ct, dt}), digits);
}

CubicSolution solveCubic(const Equation& equation, int digits) {
    const Polynomial& p = equation.coefficients;
    const BigInt &a = p[0], &b = p[1];
    const CubicCases cases = classifyCubic(p);
    const BigInt &A = cases.A, &B = cases.B, &delta = cases.delta;
    const auto text = [digits](const Rational& x) { return decimalText(roundSignificant(x, digits)); };
    switch (cases.kind) {
    case CubicCase::LeadingZero:
        return {};
    case CubicCase::TripleRoot: {
        const std::string root = text(tripleRoot(p));
        return {CubicCase::TripleRoot, root, root, root};
    }
    case CubicCase::DoubleRoot: {
        const std::string twice = text(doubleRoot(cases));
        return {CubicCase::DoubleRoot, text(simpleRootBesideDouble(p, cases)), twice, twice};
    }
    case CubicCase::OneRealRoot: {
        // Y1, Y2 = (S ± 3a·√Δ)/2 with S = 2Ab − 3aB and Y1·Y2 = A³: the larger one without cancellation,
        // then ∛Y1·∛Y2 = A.
        const BigInt s = 2 * A * b - 3 * a * B;
        const Approx root = 3 * mp::abs(toApprox(a)) * mp::sqrt(toApprox(delta));
        const Approx far = (toApprox(s) + (s < 0 ? -root : root)) / 2;
        const Approx u = boost::math::cbrt(far);
        const Approx v = u == 0 ? Approx(0) : toApprox(A) / u;
        const Approx x = (-toApprox(b) - u - v) / (3 * toApprox(a));
        const Decimal r = certifyRoot(p, std::nullopt, std::nullopt, toRational(x), digits);
        return {CubicCase::OneRealRoot, decimalText(r), std::string(complexRootText),
                std::string(complexRootText)};
    }
    case CubicCase::ThreeRealRoots:
        break;
    }
    const std::array<Decimal, 3> r = fieldOrder(threeRoots(p, cases, digits), a);
    return {CubicCase::ThreeRealRoots, decimalText(r[0]), decimalText(r[1]), decimalText(r[2])};
}

} // namespace calvenor
