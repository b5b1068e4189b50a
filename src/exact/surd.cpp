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

Surd normalisedSurd(BigInt p, BigInt q, BigInt r, BigInt s, bool simplified, bool imaginary) {
    if (s.sign() < 0) {
        p = -p;
        q = -q;
        s = -s;
    }
    if (q == 0) {
        r = 1;
        simplified = true;
        imaginary = false;
    }
    const BigInt g = gcd3(p, q, s);
    if (g > 1) {
        p /= g;
        q /= g;
        s /= g;
    }
    return {std::move(p), std::move(q), std::move(r), std::move(s), simplified, imaginary};
}

Surd conjugate(Surd z) {
    z.q = -z.q;
    return z;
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
    // Σ c_i · (p + q·ρ)^(n−i) · s^i = u + v·ρ by Horner's rule, with ρ = √r or √r·i, so ρ² = ±r.
    const BigInt square = x.imaginary ? BigInt(-x.r) : x.r;
    BigInt u = p.front(), v = 0, sPower = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        sPower *= x.s;
        BigInt nu = u * x.p + v * x.q * square + p[i] * sPower;
        v = u * x.q + v * x.p;
        u = std::move(nu);
    }
    return u == 0 && v == 0;
}

namespace {

// A real x rounded as roundSignificant.
Decimal roundReal(const Surd& x, int digits) {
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
    if (rounded == powerOfTen(digits)) {
        rounded = powerOfTen(digits - 1);
        ++n;
    }
    if (sg < 0) rounded = -rounded;
    return {std::move(rounded), n - (digits - 1)};
}

} // namespace

RootDigits roundSignificant(const Surd& x, int digits) {
    if (!x.imaginary) return roundReal(x, digits);
    // The imaginary part q·√r/s as a real surd (a fraction for r = 1).
    const Decimal im = x.r == 1 ? roundSignificant(Rational(x.q, x.s), digits)
                                : roundReal(normalisedSurd(0, x.q, x.r, x.s, x.simplified), digits);
    return ComplexDecimal{roundSignificant(Rational(x.p, x.s), digits), im};
}

std::string exactFormText(const Surd& x) {
    if (x.rational()) return x.s == 1 ? x.p.str() : x.p.str() + "/" + x.s.str();
    std::string radical = x.imaginary && x.r == 1 ? "i" : "√" + x.r.str() + (x.imaginary ? "i" : "");
    if (mp::abs(x.q) != 1) radical = BigInt(mp::abs(x.q)).str() + radical;
    std::string numerator;
    if (x.p == 0)
        numerator = (x.q < 0 ? "-" : "") + radical;
    else
        numerator = x.p.str() + (x.q < 0 ? "-" : "+") + radical;
    if (x.s == 1) return numerator;
    if (x.p == 0) return numerator + "/" + x.s.str();
    return "(" + numerator + ")/" + x.s.str();
}

namespace {

class SurdNumber final : public ExactNumber {
public:
    explicit SurdNumber(Surd x)
        : m_x(std::move(x)) {}
    std::string text() const override { return exactFormText(m_x); }
    RootDigits round(int digits) const override { return roundSignificant(m_x, digits); }
    bool isRootOf(const Polynomial& p) const override { return calvenor::isRootOf(p, m_x); }
    bool simplified() const override { return m_x.simplified; }
    bool equals(const RootDigits& d) const override {
        // A rational, or a Gaussian rational, may be its own decimal.
        if (const auto* x = std::get_if<Decimal>(&d)) return m_x.rational() && Rational(*x) == Rational(m_x.p, m_x.s);
        const auto& z = std::get<ComplexDecimal>(d);
        return m_x.imaginary && m_x.r == 1 && Rational(z.re) == Rational(m_x.p, m_x.s) &&
               Rational(z.im) == Rational(m_x.q, m_x.s);
    }

private:
    Surd m_x;
};

} // namespace

std::shared_ptr<const ExactNumber> exactNumber(Surd x) {
    return std::make_shared<SurdNumber>(std::move(x));
}

std::array<Surd, 2> quadraticSurds(const Polynomial& poly, const BigInt& d) {
    const BigInt &a = poly[0], &b = poly[1];
    if (d < 0) {
        // (−b + √D)/(2a) = (−b·sign(a) + √(−D)·i)/(2|a|) has the positive imaginary part.
        const SquareFreeSplit split = splitSquareFree(BigInt(-d));
        const Surd upper = normalisedSurd(a < 0 ? b : BigInt(-b), split.root, split.radicand,
                                          BigInt(2 * mp::abs(a)), split.proven, true);
        return {upper, conjugate(upper)};
    }
    if (d == 0) {
        const Surd root = surdOf(Rational(-b, 2 * a));
        return {root, root};
    }
    const SquareFreeSplit split = splitSquareFree(d);
    if (split.radicand == 1)
        return {surdOf(Rational(split.root - b, 2 * a)), surdOf(Rational(-b - split.root, 2 * a))};
    return {normalisedSurd(-b, split.root, split.radicand, 2 * a, split.proven),
            normalisedSurd(-b, -split.root, split.radicand, 2 * a, split.proven)};
}

} // namespace calvenor
