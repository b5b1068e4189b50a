// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/complexsurd.hpp"

#include "exact/squarefree.hpp"
#include "exact/surd.hpp"

namespace calvenor {

namespace mp = boost::multiprecision;

namespace {

// Builds the exact root pair of a quadratic with negative discriminant, tests such a root against
// any integer polynomial, and rounds or prints it. The pair is built through normalised, so the
// rounding and printing code can rely on s > 0 and on p, q and s having no common factor.
// Conjugation flips only q and so keeps both rules.
ComplexSurd normalised(BigInt p, BigInt q, BigInt r, BigInt s, bool simplified) {
    if (s < 0) {
        p = -p;
        q = -q;
        s = -s;
    }
    const BigInt g = mp::gcd(mp::gcd(BigInt(mp::abs(p)), BigInt(mp::abs(q))), s);
    if (g > 1) {
        p /= g;
        q /= g;
        s /= g;
    }
    return {std::move(p), std::move(q), std::move(r), std::move(s), simplified};
}

// The imaginary part q·√r/s as a real surd (or a fraction for r = 1).
Decimal roundImaginary(const ComplexSurd& z, int digits) {
    if (z.r == 1) return roundSignificant(Rational(z.q, z.s), digits);
    return roundSignificant(normalisedSurd(0, z.q, z.r, z.s, z.simplified), digits);
}

} // namespace

ComplexSurd conjugate(ComplexSurd z) {
    z.q = -z.q;
    return z;
}

std::optional<std::array<ComplexSurd, 2>> complexQuadraticSurds(const BigInt& a, const BigInt& b,
                                                                const BigInt& c) {
    const BigInt d = b * b - 4 * a * c;
    if (d >= 0 || a == 0) return std::nullopt;
    // (−b + √D)/(2a) = (−b·sign(a) + √(−D)·i)/(2|a|) has the positive imaginary part.
    const SquareFreeSplit split = splitSquareFree(BigInt(-d));
    const int sa = a.sign();
    // The sign of a moves into p, which leaves q positive and this root the upper one. For x² + 2x
    // + 5, D = −16 splits into 4·√1, and (−2 + 4i)/2 reduces to −1 + 2i.
    const ComplexSurd upper = normalised(sa < 0 ? b : BigInt(-b), split.root, split.radicand,
                                         BigInt(2 * mp::abs(a)), split.proven);
    return std::array<ComplexSurd, 2>{upper, conjugate(upper)};
}

bool isRootOf(const Polynomial& p, const ComplexSurd& z) {
    // Σ c_i · (p + q√r·i)^(n−i) · s^i = u + v·√r·i by Horner's rule, with (√r·i)² = −r.
    BigInt u = p.front(), v = 0, sPower = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        // Each coefficient is raised by the matching power of s, so the sum stays in integers. The
        // new u waits in nu because v still needs the old one.
        sPower *= z.s;
        BigInt nu = u * z.p - v * z.q * z.r + p[i] * sPower;
        v = u * z.q + v * z.p;
        u = std::move(nu);
    }
    return u == 0 && v == 0;
}

ComplexDecimal roundSignificant(const ComplexSurd& z, int digits) {
    return {roundSignificant(Rational(z.p, z.s), digits), roundImaginary(z, digits)};
}

std::string complexFormText(const ComplexSurd& z) {
    std::string imaginary = z.r == 1 ? std::string() : "√" + z.r.str();
    if (mp::abs(z.q) != 1) imaginary = BigInt(mp::abs(z.q)).str() + imaginary;
    imaginary += 'i';
    std::string numerator;
    if (z.p == 0)
        numerator = (z.q < 0 ? "-" : "") + imaginary;
    else
        numerator = z.p.str() + (z.q < 0 ? "-" : "+") + imaginary;
    if (z.s == 1) return numerator;
    // A lone imaginary term needs no parentheses before the slash.
    if (z.p == 0) return numerator + "/" + z.s.str();
    return "(" + numerator + ")/" + z.s.str();
}

} // namespace calvenor
