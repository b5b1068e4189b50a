// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace calvenor {

using BigInt = boost::multiprecision::cpp_int;

// The exact number mantissa · 10^exponent.
struct Decimal {
    BigInt mantissa;
    long exponent = 0;
};

// The exact value of a keypad text (optional "-", digits, at most one "."). Empty text, a lone "-" and a
// trailing "." are read as the coefficient value reads them. Trailing zeros move into the exponent.
Decimal parseDecimal(std::string_view keypadText);

// values[i] · 10^scale for the one scale that makes all of them integers and keeps them smallest.
struct ScaledIntegers {
    std::vector<BigInt> values;
    long scale = 0;
};
ScaledIntegers scaleToIntegers(std::span<const Decimal> values);

// 10^k for k >= 0.
BigInt powerOfTen(long k);
// ⌊x / y⌋ for y > 0.
BigInt floorDiv(const BigInt& x, const BigInt& y);

// The exact number num / den; den > 0, not necessarily in lowest terms.
struct Rational {
    BigInt num;
    BigInt den{1};

    Rational() = default;
    Rational(BigInt n, BigInt d = 1);
    explicit Rational(const Decimal& d);
};

// x / 10^k, for any sign of k.
Rational divideByPowerOfTen(Rational x, long k);

int compare(const Rational& x, const Rational& y);
inline bool operator<(const Rational& x, const Rational& y) {
    return compare(x, y) < 0;
}
inline bool operator==(const Rational& x, const Rational& y) {
    return compare(x, y) == 0;
}
int sign(const Rational& x);
Rational operator-(const Rational& x);

// x rounded to `digits` significant digits, to nearest, ties away from zero: a mantissa of exactly
// `digits` digits (0 for x = 0).
Decimal roundSignificant(const Rational& x, int digits);

inline constexpr double log10Of2 = 0.30102999566398120;
inline constexpr double log2Of10 = 3.3219280948873623;

// The digit-count search of rounding to `digits` significant digits: the n with 10^n <= |x| < 10^(n+1),
// from the guess ⌊log2Guess · log10(2)⌋ (log2Guess near log2|x|). `truncate(shift)` returns a tuple whose
// first element is ⌊|x| · 10^shift⌋, with whatever else the rounding needs; it is called for
// shift = digits − 1 − n until that has exactly `digits` digits. Returns n and that last tuple.
template <class Truncate> auto findDecimalExponent(double log2Guess, int digits, Truncate truncate) {
    long n = static_cast<long>(std::floor(log2Guess * log10Of2));
    const BigInt low = powerOfTen(digits - 1), high = low * 10;
    for (;;) {
        auto t = truncate(digits - 1 - n);
        if (std::get<0>(t) < low)
            --n;
        else if (std::get<0>(t) >= high)
            ++n;
        else
            return std::pair{n, std::move(t)};
    }
}

// The double nearest to x; ±infinity beyond the double range.
double nearestDouble(const Rational& x);

} // namespace calvenor
