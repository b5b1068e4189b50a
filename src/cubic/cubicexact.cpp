// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicexact.hpp"

#include <algorithm>

namespace calvenor {

namespace mp = boost::multiprecision;

namespace {

Rational reducedRational(const BigInt& num, const BigInt& den) {
    const BigInt g = mp::gcd(BigInt(mp::abs(num)), BigInt(mp::abs(den)));
    return Rational(num / g, den / g);
}

// A rational root of p (integer cubic) near the shown root text, if there is one there. A rational root
// u/v in lowest terms has v | a, so a·x is an integer: it is read off an approximation of x good to
// better than 1/(4|a|), the shown text when that is enough, else refined by Newton's method in fixed
// point. Every candidate is tested exactly, so a poor approximation can only miss a root.
std::optional<Rational> rationalRootNear(const Polynomial& p, const std::string& shown) {
    const std::optional<Decimal> t = parseNumberText(shown);
    if (!t) return std::nullopt;
    const BigInt& a = p.front();
    const BigInt absA = mp::abs(a);
    const auto around = [&](const BigInt& m) -> std::optional<Rational> {
        for (int k = -1; k <= 1; ++k) {
            const Rational x = reducedRational(m + k, a);
            if (signAt(p, x) == 0) return x;
        }
        return std::nullopt;
    };
    const Rational x0(*t);
    // round(a·t)
    const BigInt m0 = floorDiv(2 * a * x0.num + x0.den, 2 * x0.den);
    if (auto r = around(m0)) return r;
    // The text is good to a relative 5·10^-15 < 2^-47: a·t is within 2^-7 of a·x below 2^40.
    if (m0 == 0 || mp::msb(mp::abs(m0)) < 40) return std::nullopt;

    const unsigned k = mp::msb(absA) + 16; // bits after the binary point
    const BigInt one = BigInt(1) << k;
    BigInt X = floorDiv(x0.num << k, x0.den);
    const Polynomial dp = derivative(p);
    for (int i = 0; i < 64; ++i) {
        const Rational x(X, one);
        const BigInt value = scaledValue(p, x), slope = scaledValue(dp, x); // p·2^3k, p'·2^2k
        if (slope == 0) break;
        const BigInt step = value / slope;
        X -= step;
        if (mp::abs(step) <= 1) break;
    }
    return around(floorDiv(2 * a * X + one, 2 * one));
}

// p = (v·x − u)·q for the root u/v of p; q has integer coefficients (Gauss's lemma).
std::optional<Polynomial> divideOut(const Polynomial& p, const Rational& root) {
    const BigInt &u = root.num, &v = root.den;
    Polynomial q;
    BigInt carry = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        BigInt qi, rem;
        mp::divide_qr(BigInt(p[i] + carry), v, qi, rem);
        if (rem != 0) return std::nullopt;
        carry = u * qi;
        q.push_back(std::move(qi));
    }
    if (p.back() + carry != 0) return std::nullopt;
    return q;
}

} // namespace

std::array<RootForm, 3> cubicRootForms(std::string_view at, std::string_view bt, std::string_view ct,
                                       std::string_view dt, const CubicSolution& shown) {
    return cubicRootForms(parseExactEquation({at, bt, ct, dt}), shown);
}

std::array<RootForm, 3> cubicRootForms(const Equation& equation, const CubicSolution& shown) {
    std::array<RootForm, 3> out;
    if (shown.kind == CubicCase::LeadingZero) return out;
    Polynomial p = equation.coefficients;
    if (p[0] == 0 || !withinExactLimit(p)) return out;
    BigInt content = 0;
    for (const BigInt& c : p)
        content = mp::gcd(content, BigInt(mp::abs(c)));
    for (BigInt& c : p)
        c /= content;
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
        if (auto r = rationalRootNear(p, shown.x1)) roots[0] = surdOf(*r);
        break;
    case CubicCase::ThreeRealRoots: {
        std::optional<Rational> rational;
        for (const std::string* t : {&shown.x1, &shown.x2, &shown.x3})
            if (!rational) rational = rationalRootNear(p, *t);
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
