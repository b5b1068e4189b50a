// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicexact.hpp"

#include "cubic/cubicrational.hpp"

#include <algorithm>

namespace calvenor {

namespace {

// The value of a shown root text, as an estimate.
std::optional<Rational> shownValue(const std::string& text) {
    const std::optional<Decimal> d = parseNumberText(text);
    if (!d) return std::nullopt;
    return Rational(*d);
}

// A rational root of p: first near the shown roots (cheap), then certified in each isolating interval.
std::optional<Rational> rationalRoot(const Polynomial& p, const std::vector<RootInterval>& intervals,
                                     const std::vector<std::optional<Rational>>& estimates) {
    for (const std::optional<Rational>& e : estimates)
        if (e)
            if (auto r = rationalRootNear(p, *e)) return r;
    for (std::size_t i = 0; i < intervals.size(); ++i)
        if (auto r = rationalRootIn(p, intervals[i], estimates[i])) return r;
    return std::nullopt;
}

} // namespace

std::array<RootForm, 3> cubicRootForms(std::string_view at, std::string_view bt, std::string_view ct,
                                       std::string_view dt, const CubicSolution& shown) {
    return cubicRootForms(parseExactEquation({at, bt, ct, dt}), shown);
}

std::array<RootForm, 3> cubicRootForms(const Equation& equation, const CubicSolution& shown) {
    std::array<RootForm, 3> out;
    if (shown.kind == CubicCase::LeadingZero) return out;
    const Polynomial p = primitivePart(equation.coefficients);
    if (p[0] == 0 || !withinExactLimit(p)) return out;
    const BigInt& a = p[0];
    // The same case as the solver's: the content changes none of A, B, C, Δ's signs.
    const CubicCases cases = classifyCubic(p);
    if (cases.kind != shown.kind) return out;

    // The roots in the fields' order.
    std::array<std::optional<Surd>, 3> roots;
    switch (shown.kind) {
    case CubicCase::LeadingZero:
        return out;
    case CubicCase::TripleRoot:
        roots.fill(surdOf(tripleRoot(p)));
        break;
    case CubicCase::DoubleRoot: {
        const Surd twice = surdOf(doubleRoot(cases));
        if (!isRootOf(derivative(p), twice)) return out;
        roots = {surdOf(simpleRootBesideDouble(p, cases)), twice, twice};
        break;
    }
    case CubicCase::OneRealRoot:
        if (auto r = rationalRoot(p, {RootInterval{}}, {shownValue(shown.x1)})) roots[0] = surdOf(*r);
        break;
    case CubicCase::ThreeRealRoots: {
        // The intervals hold the smallest, the middle, the largest root; the fields show them in fieldOrder.
        const std::vector<RootInterval> intervals = cubicRootIntervals(p, cases);
        if (intervals.size() != 3) return out;
        const std::array<const std::string*, 3> ascending =
            a > 0 ? std::array{&shown.x1, &shown.x3, &shown.x2} : std::array{&shown.x2, &shown.x3, &shown.x1};
        const std::optional<Rational> rational = rationalRoot(
            p, intervals, {shownValue(*ascending[0]), shownValue(*ascending[1]), shownValue(*ascending[2])});
        if (!rational) return out;
        const std::optional<Polynomial> q = divideOut(p, *rational);
        if (!q) return out;
        const auto pair = quadraticSurds((*q)[0], (*q)[1], (*q)[2]);
        if (!pair) return out;
        std::array<Surd, 3> sorted{surdOf(*rational), (*pair)[0], (*pair)[1]};
        std::sort(sorted.begin(), sorted.end(),
                  [](const Surd& x, const Surd& y) { return compare(x, y) < 0; });
        const std::array<Surd, 3> ordered = fieldOrder(sorted, a);
        std::copy(ordered.begin(), ordered.end(), roots.begin());
        break;
    }
    }
    const std::array<const std::string*, 3> texts{&shown.x1, &shown.x2, &shown.x3};
    for (std::size_t i = 0; i < 3; ++i)
        if (roots[i])
            if (auto f = provenForm(p, *roots[i], *texts[i])) out[i] = std::move(*f);
    return out;
}

} // namespace calvenor
