// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicexact.hpp"

#include "cubic/cubicrational.hpp"

#include <algorithm>

namespace calvenor {

namespace {

// Whether t, the root x correctly rounded to 15 digits, is off by less than 1/(2|a|): then a·x, if an
// integer, is round(a·t), and the test next to t decides whether x is rational.
bool pinsDown(const BigInt& a, const Decimal& t) {
    if (t.mantissa == 0) return true; // x = 0
    // |x − t| <= 10^(lead − 14)/2, lead the exponent of t's first digit.
    const long lead = t.exponent + static_cast<long>(BigInt(boost::multiprecision::abs(t.mantissa)).str().size()) - 1;
    return lead < significantDigits - 1 && boost::multiprecision::abs(a) < powerOfTen(significantDigits - 1 - lead);
}

// A rational root of p (its `cases`) from its real roots `shown`, ascending: first tested next to each text
// (cheap); where a text is too coarse for that to decide, certified in the root's isolating interval, which
// finds it however close its neighbours lie.
std::optional<Rational> rationalRoot(const Polynomial& p, const CubicCases& cases,
                                     const std::vector<const std::string*>& shown) {
    std::vector<std::optional<Decimal>> texts;
    for (const std::string* s : shown)
        texts.push_back(parseNumberText(*s));
    for (const std::optional<Decimal>& t : texts)
        if (t)
            if (auto r = rationalRootNear(p, Rational(*t))) return r;
    std::vector<RootInterval> intervals;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] && pinsDown(p.front(), *texts[i])) continue;
        if (intervals.empty()) intervals = cubicRootIntervals(p, cases);
        if (intervals.size() != texts.size()) return std::nullopt;
        const std::optional<Rational> estimate = texts[i] ? std::optional<Rational>(Rational(*texts[i])) : std::nullopt;
        if (auto r = rationalRootIn(p, intervals[i], estimate)) return r;
    }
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
        if (auto r = rationalRoot(p, cases, {&shown.x1})) roots[0] = surdOf(*r);
        break;
    case CubicCase::ThreeRealRoots: {
        // The fields show the roots in fieldOrder.
        const std::vector<const std::string*> ascending =
            a > 0 ? std::vector{&shown.x1, &shown.x3, &shown.x2} : std::vector{&shown.x2, &shown.x3, &shown.x1};
        const std::optional<Rational> rational = rationalRoot(p, cases, ascending);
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
