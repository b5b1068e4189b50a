// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubiccomplex.hpp"

#include "cubic/cubicrational.hpp"
#include "exact/complexroots.hpp"
#include "exact/surd.hpp"
#include "forms/complexforms.hpp"

namespace calvenor {

std::array<std::string, 3> cubicComplexRoots(const Equation& equation, int digits) {
    const Polynomial& p = equation.coefficients;
    const CubicCases cases = classifyCubic(p);
    if (cases.kind != CubicCase::OneRealRoot) return {};
    const std::optional<ComplexDecimal> z = cubicComplexRoot(p, cases.A, cases.B, cases.delta, digits);
    if (!z) return {};
    return {std::string(), complexNumberText(*z), complexNumberText(conjugate(*z))};
}

std::array<std::string, 3> cubicComplexRoots(std::string_view a, std::string_view b, std::string_view c,
                                             std::string_view d, int digits) {
    return cubicComplexRoots(parseExactEquation({a, b, c, d}), digits);
}

std::array<RootForm, 3> cubicComplexForms(const Equation& equation, const CubicSolution& shown,
                                          const std::array<std::string, 3>& values) {
    std::array<RootForm, 3> out;
    if (values[1].empty()) return out;
    const Polynomial p = primitivePart(equation.coefficients);
    if (p[0] == 0 || !withinExactLimit(p)) return out;
    const std::vector<RootInterval> intervals = cubicRootIntervals(p, classifyCubic(p));
    if (intervals.size() != 1) return out;
    const std::optional<Decimal> shownRoot = parseNumberText(shown.x1);
    const std::optional<Rational> estimate =
        shownRoot ? std::optional<Rational>(Rational(*shownRoot)) : std::nullopt;
    std::optional<Rational> r = estimate ? rationalRootNear(p, *estimate) : std::nullopt;
    if (!r) r = rationalRootIn(p, intervals[0], estimate);
    if (!r) return out;
    const std::optional<Polynomial> q = divideOut(p, *r);
    if (!q) return out;
    const auto pair = complexQuadraticSurds((*q)[0], (*q)[1], (*q)[2]);
    if (!pair) return out;
    for (std::size_t i = 0; i < 2; ++i)
        if (auto f = provenComplexForm(p, (*pair)[i], values[i + 1])) out[i + 1] = std::move(*f);
    return out;
}

std::array<RootForm, 3> cubicComplexForms(std::string_view a, std::string_view b, std::string_view c,
                                          std::string_view d, const CubicSolution& shown,
                                          const std::array<std::string, 3>& values) {
    return cubicComplexForms(parseExactEquation({a, b, c, d}), shown, values);
}

} // namespace calvenor
