// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/polynomial.hpp"

#include "exact/certify.hpp"

#include <algorithm>

namespace calvenor {

namespace mp = boost::multiprecision;

Polynomial derivative(const Polynomial& p) {
    Polynomial d;
    const std::size_t n = p.size() - 1;
    for (std::size_t i = 0; i < n; ++i)
        d.push_back(p[i] * (n - i));
    return d;
}

BigInt scaledValue(const Polynomial& p, const Rational& x) {
    BigInt r = p.front();
    if (x.den == 1) {
        for (std::size_t i = 1; i < p.size(); ++i)
            r = r * x.num + p[i];
        return r;
    }
    BigInt denPower = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        denPower *= x.den;
        r = r * x.num + p[i] * denPower;
    }
    return r;
}

int signAt(const Polynomial& p, const Rational& x) {
    return scaledValue(p, x).sign();
}

BigInt quadraticDiscriminant(const Polynomial& p) {
    return p[1] * p[1] - 4 * p[0] * p[2];
}

bool withinExactLimit(const Polynomial& primitive) {
    // Bits of the largest such coefficient: 10^400 < 2^1329.
    constexpr unsigned maxExactBits = static_cast<unsigned>(maxExactDigits * log2Of10);
    for (const BigInt& c : primitive)
        if (c != 0 && mp::msb(BigInt(mp::abs(c))) >= maxExactBits) return false;
    return true;
}

Polynomial primitivePart(Polynomial p) {
    // The shortest coefficients first, and no further once the content is 1: Boost's binary gcd costs
    // shifts of its longer argument however small the other one is.
    std::vector<const BigInt*> order;
    for (const BigInt& c : p)
        if (c != 0) order.push_back(&c);
    std::sort(order.begin(), order.end(), [](const BigInt* x, const BigInt* y) {
        return mp::msb(BigInt(mp::abs(*x))) < mp::msb(BigInt(mp::abs(*y)));
    });
    BigInt content = 0;
    for (const BigInt* c : order) {
        content = mp::gcd(content, BigInt(mp::abs(*c)));
        if (content == 1) return p;
    }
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
