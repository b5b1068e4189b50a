// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/surd.hpp"

#include "exact/isqrt.hpp"
#include "exact/squarefree.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace calvenor {

namespace mp = boost::multiprecision;

namespace {

BigInt gcd3(const BigInt& x, const BigInt& y, const BigInt& z) {
    return mp::gcd(mp::gcd(BigInt(mp::abs(x)), BigInt(mp::abs(y))), BigInt(mp::abs(z)));
}
// √x as an estimate, in double arithmetic where x allows.
Approx sqrtEstimate(const BigInt& x) {
    // Below 2^1000 the conversion cannot overflow a double, whose range ends near 2^1024.
    if (mp::msb(x) < 1000) return Approx(std::sqrt(x.convert_to<double>()));
    return mp::sqrt(toApprox(x));
}

// The sign of α + β·√r, r >= 1.
int signOfSum(const BigInt& alpha, const BigInt& beta, const BigInt& r) {
    const int sa = alpha.sign(), sb = beta.sign();
    if (sb == 0) return sa;
    if (sa == 0 || sa == sb) return sb;
    // With opposite signs the larger magnitude decides, and squaring compares the two without a
    // root: 3 - 2√2 is positive because 9 > 8.
    const int c = BigInt(alpha * alpha).compare(BigInt(beta * beta * r));
    return c > 0 ? sa : c < 0 ? sb : 0;
}

// ⌊(P + Q·√r)/S⌋ for Q != 0, S > 0 and r not a perfect square: Q·√r lies strictly between L and L + 1.
BigInt floorSurd(const BigInt& P, const BigInt& Q, const BigInt& r, const BigInt& S) {
    const BigInt w = isqrt(BigInt(Q * Q * r));
    // For 1 - √2, w is 1 and the floor is 1 - 1 - 1 = -1. Flooring the numerator before dividing
    // is exact because S is a positive integer.
    return floorDiv(Q.sign() > 0 ? BigInt(P + w) : BigInt(P - w - 1), S);
}

} // namespace

Surd surdOf(const Rational& x) {
    return normalisedSurd(x.num, 0, 1, x.den, true);
}

Surd normalisedSurd(BigInt p, BigInt q, BigInt r, BigInt s, bool simplified) {
    // A negative denominator arises from quadraticSurds when a < 0; sign and compare read only
    // numerators, so they rely on s > 0.
    if (s.sign() < 0) {
        p = -p;
        q = -q;
        s = -s;
    }
    if (q == 0) {
        r = 1;
        simplified = true;
    }
    const BigInt g = gcd3(p, q, s);
    // (2 + 2√2)/2 becomes 1 + √2. The radicand takes no part, since a factor of it cannot be
    // cancelled against s.
    if (g > 1) {
        p /= g;
        q /= g;
        s /= g;
    }
    return {std::move(p), std::move(q), std::move(r), std::move(s), simplified};
}

int sign(const Surd& x) {
    return signOfSum(x.p, x.q, x.r);
}

int compare(const Surd& x, const Surd& y) {
    // A rational has r = 1, so the other operand supplies the radicand; the cross-multiplied
    // difference keeps its sign because both denominators are positive.
    const BigInt& r = x.rational() ? y.r : x.r;
    return signOfSum(BigInt(x.p * y.s - y.p * x.s), BigInt(x.q * y.s - y.q * x.s), r);
}

bool isRootOf(const Polynomial& p, const Surd& x) {
    // Σ c_i · (p + q√r)^(n−i) · s^i = u + v√r, by Horner's rule.
    BigInt u = p.front(), v = 0, sPower = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        sPower *= x.s;
        // The update of v below still needs the old u, hence the temporary. For x² - 2x - 1 at 1 +
        // √2, (u, v) runs (1, 0), (-1, 1), (0, 0).
        BigInt nu = u * x.p + v * x.q * x.r + p[i] * sPower;
        v = u * x.q + v * x.p;
        u = std::move(nu);
    }
    // With √r irrational, u + v√r vanishes only if both parts do; for a rational x, v stays 0
    // throughout.
    return u == 0 && v == 0;
}

Decimal roundSignificant(const Surd& x, int digits) {
    if (x.rational()) return roundSignificant(Rational(x.p, x.s), digits);
    const int sg = sign(x);
    // |x| = (P + Q√r)/s
    const BigInt P = sg < 0 ? BigInt(-x.p) : x.p, Q = sg < 0 ? BigInt(-x.q) : x.q;
    // The first guess of n with 10^n <= |x| < 10^(n+1), without cancellation: for P and Q of opposite
    // signs, |x| = |P² − Q²r| / (s·(|P| + |Q|√r)).
    const Approx far = (toApprox(BigInt(mp::abs(P))) + toApprox(BigInt(mp::abs(Q))) * sqrtEstimate(x.r));
    const Approx estimate = P.sign() * Q.sign() >= 0
                                ? far / toApprox(x.s)
                                : mp::abs(toApprox(BigInt(P * P - Q * Q * x.r))) / (toApprox(x.s) * far);
    int e2 = 0;
    const double m = mp::frexp(estimate, &e2).convert_to<double>();
    // Adding the binary exponent to log2(m) gives the logarithm even where the estimate itself
    // would not fit a double. The callback also returns its scale factors, so the final rounding
    // reuses them.
    auto [n, t] = findDecimalExponent(e2 + std::log2(m), digits, [&](long shift) {
        // |x| · 10^shift = (P·up + Q·up·√r)/down
        BigInt up = shift > 0 ? powerOfTen(shift) : BigInt(1);
        BigInt down = shift < 0 ? BigInt(x.s * powerOfTen(-shift)) : x.s;
        BigInt truncated = floorSurd(P * up, Q * up, x.r, down);
        return std::tuple{std::move(truncated), std::move(up), std::move(down)};
    });
    const auto& [truncated, up, down] = t;
    // Irrational: never a tie.
    BigInt rounded = floorSurd(2 * P * up + down, 2 * Q * up, x.r, 2 * down);
    // Rounding up can add a digit: 9.996 to three digits gives 1000, which becomes 100 with n one
    // higher.
    if (rounded == powerOfTen(digits)) {
        rounded = powerOfTen(digits - 1);
        ++n;
    }
    if (sg < 0) rounded = -rounded;
    return {std::move(rounded), n - (digits - 1)};
}

std::string exactFormText(const Surd& x) {
    if (x.rational()) return x.s == 1 ? x.p.str() : x.p.str() + "/" + x.s.str();
    std::string radical = "√" + x.r.str();
    if (mp::abs(x.q) != 1) radical = BigInt(mp::abs(x.q)).str() + radical;
    std::string numerator;
    if (x.p == 0)
        numerator = (x.q < 0 ? "-" : "") + radical;
    else
        numerator = x.p.str() + (x.q < 0 ? "-" : "+") + radical;
    if (x.s == 1) return numerator;
    if (x.p == 0) return numerator + "/" + x.s.str();
    // The parentheses make the denominator divide the whole sum; a lone radical needs none.
    return "(" + numerator + ")/" + x.s.str();
}

std::optional<std::array<Surd, 2>> quadraticSurds(const BigInt& a, const BigInt& b, const BigInt& c) {
    const BigInt d = b * b - 4 * a * c;
    if (d < 0) return std::nullopt;
    // A double root fills both places, so callers get two entries whenever the roots are real.
    if (d == 0) {
        const Surd root = surdOf(Rational(-b, 2 * a));
        return std::array<Surd, 2>{root, root};
    }
    const SquareFreeSplit split = splitSquareFree(d);
    // D was a perfect square: x² - 5x + 6 has D = 1, giving (1 + 5)/2 = 3 and (5 - 1)/2 = 2. These
    // must go through surdOf, as an irrational Surd may not have r = 1.
    if (split.radicand == 1)
        return std::array<Surd, 2>{surdOf(Rational(split.root - b, 2 * a)),
                                   surdOf(Rational(-b - split.root, 2 * a))};
    return std::array<Surd, 2>{normalisedSurd(-b, split.root, split.radicand, 2 * a, split.proven),
                               normalisedSurd(-b, -split.root, split.radicand, 2 * a, split.proven)};
}

bool withinExactLimit(const Polynomial& p) {
    // Zero is accepted before msb is called, because Boost's msb throws for zero.
    return std::all_of(p.begin(), p.end(),
                       [](const BigInt& c) { return c == 0 || mp::msb(mp::abs(c)) < maxExactBits; });
}

} // namespace calvenor
