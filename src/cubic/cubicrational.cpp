// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicrational.hpp"

#include <algorithm>

namespace calvenor {

namespace mp = boost::multiprecision;

Polynomial primitivePart(Polynomial p) {
    BigInt content = 0;
    for (const BigInt& c : p)
        content = mp::gcd(content, BigInt(mp::abs(c)));
    if (content > 1)
        for (BigInt& c : p)
            c /= content;
    return p;
}

namespace {

// m/a in lowest terms when it is a root of p.
std::optional<Rational> rootOver(const Polynomial& p, const BigInt& m) {
    const BigInt& a = p.front();
    const BigInt g = mp::gcd(BigInt(mp::abs(m)), BigInt(mp::abs(a)));
    const Rational x(m / g, a / g);
    if (signAt(p, x) == 0) return x;
    return std::nullopt;
}

// round(a·x)
BigInt roundedTimes(const BigInt& a, const Rational& x) {
    return floorDiv(2 * a * x.num + x.den, 2 * x.den);
}

} // namespace

std::optional<Rational> rationalRootNear(const Polynomial& p, const Rational& estimate) {
    const BigInt m = roundedTimes(p.front(), estimate);
    for (int k = -1; k <= 1; ++k)
        if (auto x = rootOver(p, m + k)) return x;
    return std::nullopt;
}

std::optional<Rational> rationalRootIn(const Polynomial& p, const RootInterval& interval,
                                       const std::optional<Rational>& estimate) {
    const BigInt& a = p.front();
    if (p.back() == 0 && (!interval.lo || sign(*interval.lo) < 0) && (!interval.hi || sign(*interval.hi) > 0))
        return Rational(0);
    // Every root has |x| < M = 1 + max|c_i|/|a| (Cauchy), so |a·x| < |a| + max|c_i| < 10^k; rounded to
    // k + 2 significant digits, x is off by less than |x|·10^-(k+1)/2, and a·x by less than 1/20.
    BigInt bound = 0;
    for (const BigInt& c : p)
        bound = std::max(bound, BigInt(mp::abs(c)));
    bound += mp::abs(a);
    const int k = static_cast<int>(static_cast<double>(mp::msb(bound) + 1) * log10Of2) + 1;
    const Rational t(certifyRoot(p, interval.lo, interval.hi, estimate, k + 2));
    const BigInt m = roundedTimes(a, t);
    if (m == 0) return std::nullopt; // 0 was tested above
    return rootOver(p, m);
}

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

} // namespace calvenor
