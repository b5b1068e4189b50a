// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicexact.hpp"

#include "cubic/cubicforms.hpp"
#include "exact/surd.hpp"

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

// A rational root of p (its `cases`) from its real roots, ascending, as certified: first tested next to
// each (cheap); where one is too coarse for that to decide, certified in the root's isolating interval,
// which finds it however close its neighbours lie.
std::optional<Rational> rationalRoot(const Polynomial& p, const CubicCases& cases,
                                     const std::vector<const RootValue*>& ascending) {
    std::vector<Decimal> shown;
    for (const RootValue* r : ascending)
        shown.push_back(std::get<Decimal>(r->digits()));
    for (const Decimal& t : shown)
        if (auto r = rationalRootNear(p, Rational(t))) return r;
    std::vector<RootInterval> intervals;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (ascending[i]->shownDigits() == significantDigits && pinsDown(p.front(), shown[i])) continue;
        if (intervals.empty()) intervals = cubicRootIntervals(p, cases);
        if (intervals.size() != shown.size()) return std::nullopt;
        if (auto r = rationalRootIn(p, intervals[i], Rational(shown[i]))) return r;
    }
    return std::nullopt;
}

} // namespace

void proveCubicForms(CubicSolution& solution) {
    const Polynomial& p = solution.polynomial;
    if (solution.kind() == CubicCase::LeadingZero || !withinExactLimit(p)) return;
    const BigInt& a = p[0];
    const CubicCases& cases = solution.cases;
    std::array<RootValue, 3>& roots = solution.roots;

    // The roots in the fields' order.
    std::array<std::optional<Surd>, 3> forms;
    switch (solution.kind()) {
    case CubicCase::LeadingZero:
        return;
    case CubicCase::TripleRoot:
        forms.fill(surdOf(tripleRoot(p)));
        break;
    case CubicCase::DoubleRoot: {
        const Surd twice = surdOf(doubleRoot(cases));
        if (!isRootOf(derivative(p), twice)) return;
        forms = {surdOf(simpleRootBesideDouble(p, cases)), twice, twice};
        break;
    }
    case CubicCase::OneRealRoot:
    case CubicCase::ThreeRealRoots: {
        // The fields show three real roots in fieldOrder.
        const bool three = solution.kind() == CubicCase::ThreeRealRoots;
        const std::vector<const RootValue*> ascending =
            !three  ? std::vector<const RootValue*>{&roots[0]}
            : a > 0 ? std::vector<const RootValue*>{&roots[0], &roots[2], &roots[1]}
                    : std::vector<const RootValue*>{&roots[1], &roots[2], &roots[0]};
        const std::optional<Rational> rational = rationalRoot(p, cases, ascending);
        if (!rational) return proveClosedForms(solution);
        const std::optional<Polynomial> q = divideOut(p, *rational);
        if (!q) return;
        solution.rationalRoot = rational;
        solution.quotient = q;
        const std::array<Surd, 2> pair = quadraticSurds(*q, quadraticDiscriminant(*q));
        if (!three) {
            forms = {surdOf(*rational), pair[0], pair[1]};
            break;
        }
        std::array<Surd, 3> sorted{surdOf(*rational), pair[0], pair[1]};
        std::sort(sorted.begin(), sorted.end(), [](const Surd& x, const Surd& y) { return compare(x, y) < 0; });
        const std::array<Surd, 3> ordered = fieldOrder(sorted, a);
        std::copy(ordered.begin(), ordered.end(), forms.begin());
        break;
    }
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (forms[i]) proveForm(roots[i], p, exactNumber(*forms[i]));
}

} // namespace calvenor
