// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubiccomplex.hpp"

#include "common/complexforms.hpp"
#include "common/complexroots.hpp"
#include "cubic/cubicrational.hpp"

namespace calvenor {

std::array<std::string, 3> cubicComplexRoots(std::string_view at, std::string_view bt, std::string_view ct,
                                             std::string_view dt, int digits) {
    const Polynomial p = scaleTextsToIntegers({at, bt, ct, dt}).values;
    const std::optional<ComplexDecimal> z = cubicComplexRoot(p, digits);
    if (!z) return {};
    return {std::string(), complexNumberText(*z), complexNumberText(conjugate(*z))};
}

std::array<RootForm, 3> cubicComplexForms(std::string_view at, std::string_view bt, std::string_view ct,
                                          std::string_view dt, const CubicSolution& shown,
                                          const std::array<std::string, 3>& values) {
    std::array<RootForm, 3> out;
    if (values[1].empty()) return out;
    const Polynomial p = primitivePart(scaleTextsToIntegers({at, bt, ct, dt}).values);
    if (p[0] == 0 || !withinExactLimit(p)) return out;
    const std::vector<RootInterval> intervals = cubicRootIntervals(p);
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

} // namespace calvenor
