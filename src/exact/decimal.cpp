// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/decimal.hpp"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace calvenor {

namespace mp = boost::multiprecision;

// Exact decimal and rational arithmetic on big integers: keypad text becomes mantissa and
// exponent, a set of decimals is brought to common integers, and rationals are compared and
// rounded to decimals or doubles. Rational keeps its sign in the numerator and its denominator
// positive, which the comparisons and both roundings depend on. Fractions are not reduced, so
// equal values may have different parts.
Decimal parseDecimal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::string digits;
    digits.reserve(text.size());
    long exponent = 0;
    bool afterPoint = false;
    for (char ch : text) {
        if (ch == '.') {
            afterPoint = true;
        } else if (ch >= '0' && ch <= '9') {
            digits += ch;
            if (afterPoint) --exponent;
        }
    }
    const auto first = digits.find_first_not_of('0');
    // Empty text, a lone "-" and all zeros end here as plain zero, so a typed minus is lost.
    if (first == std::string::npos) return {};
    const auto last = digits.find_last_not_of('0');
    // For "-12.500" the digits are 12500 with exponent −3; the two trailing zeros raise it to −1,
    // giving −125·10^−1.
    exponent += static_cast<long>(digits.size() - 1 - last);
    // No leading zero: Boost would read the text as octal.
    Decimal d{BigInt(digits.substr(first, last + 1 - first)), exponent};
    if (negative) d.mantissa = -d.mantissa;
    return d;
}

ScaledIntegers scaleToIntegers(std::span<const Decimal> values) {
    long lowest = 0;
    bool any = false;
    for (const Decimal& v : values) {
        // Zeros have no say in the scale: 2000, 0 and 300 have lowest exponent 2 and become 20, 0
        // and 3 with scale −2.
        if (v.mantissa != 0) {
            lowest = any ? std::min(lowest, v.exponent) : v.exponent;
            any = true;
        }
    }
    ScaledIntegers out;
    out.scale = -lowest;
    out.values.reserve(values.size());
    for (const Decimal& v : values)
        out.values.push_back(v.mantissa == 0 ? BigInt(0) : v.mantissa * powerOfTen(v.exponent - lowest));
    return out;
}

BigInt floorDiv(const BigInt& x, const BigInt& y) {
    BigInt q, r;
    mp::divide_qr(x, y, q, r);
    // Division truncates towards zero, so a negative remainder means the quotient is one too high:
    // −7/2 gives −3 remainder −1, hence −4.
    if (r.sign() < 0) --q;
    return q;
}

BigInt powerOfTen(long k) {
    static const std::array<BigInt, 64> table = [] {
        std::array<BigInt, 64> t;
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] * 10;
        return t;
    }();
    // k must not be negative, as it would turn into a huge index here.
    if (k < static_cast<long>(table.size())) return table[static_cast<std::size_t>(k)];
    return mp::pow(BigInt(10), static_cast<unsigned>(k));
}

Rational::Rational(BigInt n, BigInt d)
    : num(std::move(n))
    , den(std::move(d)) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
}

Rational::Rational(const Decimal& d)
    : num(d.exponent >= 0 ? d.mantissa * powerOfTen(d.exponent) : d.mantissa)
    , den(d.exponent >= 0 ? BigInt(1) : powerOfTen(-d.exponent)) {}

int sign(const Rational& x) {
    return x.num.sign();
}

Rational divideByPowerOfTen(Rational x, long k) {
    if (k > 0)
        x.den *= powerOfTen(k);
    else if (k < 0)
        x.num *= powerOfTen(-k);
    return x;
}

int compare(const Rational& x, const Rational& y) {
    const int sx = x.num.sign(), sy = y.num.sign();
    if (sx != sy) return sx < sy ? -1 : 1;
    if (sx == 0) return 0;
    if (x.den == y.den) return x.num.compare(y.num);
    // Cross-multiplying keeps the order because both denominators are positive.
    const BigInt l = x.num * y.den, r = y.num * x.den;
    return l.compare(r);
}

Rational operator-(const Rational& x) {
    return Rational(-x.num, x.den);
}

Decimal roundSignificant(const Rational& x, int digits) {
    if (x.num == 0) return {};
    const BigInt a = mp::abs(x.num);
    const BigInt& d = x.den;
    // The bit lengths give the first guess, off by at most one.
    const long bits = static_cast<long>(mp::msb(a)) - static_cast<long>(mp::msb(d));
    // The scaled denominator is returned too, since the remainder is measured against it. For 2/3
    // to 3 digits the guess n = 0 gives 66, too short; n = −1 gives 666 remainder 2, which rounds
    // to 667·10^−3.
    auto [n, t] = findDecimalExponent(static_cast<double>(bits), digits, [&](long shift) {
        BigInt q, r;
        BigInt den = shift >= 0 ? d : d * powerOfTen(-shift);
        if (shift > 0)
            mp::divide_qr(BigInt(a * powerOfTen(shift)), den, q, r);
        else
            mp::divide_qr(a, den, q, r);
        return std::tuple{std::move(q), std::move(r), std::move(den)};
    });
    auto& [q, r, den] = t;
    r <<= 1;
    if (r >= den) { // ties away from zero
        ++q;
        // Rounding up can carry into an extra digit: 9.996 to 3 digits goes from 999 to 1000,
        // stored as 100 with n one higher, that is 10.0.
        if (q == powerOfTen(digits)) {
            q = powerOfTen(digits - 1);
            ++n;
        }
    }
    if (x.num < 0) q = -q;
    return {std::move(q), n - (digits - 1)};
}

double nearestDouble(const Rational& x) {
    // As Boost converts a rational, without cpp_rational's normalising gcd (slow for long coefficients).
    if (x.num == 0) return 0;
    const bool negative = x.num < 0;
    const long bits = static_cast<long>(mp::msb(mp::abs(x.num))) - static_cast<long>(mp::msb(x.den));
    // These coarse limits lie well outside the double range and avoid needless long division;
    // values nearer the edge are settled by the rounding below.
    if (bits > 1100)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (bits < -1200) return negative ? -0.0 : 0.0;
    // q = |x| · 2^shift truncated, with 54 or 55 bits; the remainder r tells what was cut off.
    const long shift = 54 - bits;
    BigInt n = mp::abs(x.num), d = x.den, q, r;
    if (shift > 0)
        n <<= shift;
    else
        d <<= -shift;
    mp::divide_qr(n, d, q, r);
    // Keep 53 bits (fewer below the normal range), rounding to nearest, ties to even.
    const long top = static_cast<long>(mp::msb(q));
    // Normally 1 or 2 bits go. Below 2^−1022 one more goes for each missing power of two, so
    // 2^−1074 keeps a single bit.
    const long drop = top - 52 + std::max(0L, -1022 - (top - shift));
    const bool half = mp::bit_test(q, static_cast<unsigned>(drop - 1));
    // Anything non-zero under the half bit, in q or in the remainder, rules out a tie.
    const bool rest = r != 0 || static_cast<long>(mp::lsb(q)) < drop - 1;
    q >>= static_cast<unsigned>(drop);
    if (half && (rest || mp::bit_test(q, 0))) ++q;
    // q already has no more bits than the result can hold, so ldexp does not round a second time.
    const double value = std::ldexp(q.convert_to<double>(), static_cast<int>(drop - shift));
    return negative ? -value : value;
}

} // namespace calvenor
