// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/stepwriting.hpp"

#include "exact/squarefree.hpp"

#include <algorithm>

namespace calvenor {

namespace mp = boost::multiprecision;

// Turns exact numbers into the text shown in a solve's working. Integers travel with a separate
// power of ten, so decimals are placed by moving digits, not by floating point; roots pass through
// splitSquareFree and normalisedSurd before exactFormText spells them. TypedScale multiplies
// integers of the primitive polynomial back up to the typed equation and hands most of them to the
// free functions. The last four functions choose brackets or a plus sign from the finished text
// alone.
std::string decimalWritten(const BigInt& n, long power) {
    if (n == 0) return "0";
    if (power <= 0) return (n * powerOfTen(-power)).str();
    std::string digits = BigInt(mp::abs(n)).str();
    const auto point = static_cast<std::size_t>(power);
    // Leaves at least one digit before the point: n = -25 with power 4 goes from "25" to "00025",
    // then "0.0025"; the sign is added last.
    if (digits.size() <= point) digits.insert(0, point - digits.size() + 1, '0');
    digits.insert(digits.size() - point, 1, '.');
    // Trimming comes after the point is inserted, so zeros of the integer part survive: 1000 with
    // power 2 gives "10.00", "10.", "10".
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
    return (n < 0 ? "-" : "") + digits;
}

std::string fractionWritten(const Rational& x) {
    return exactFormText(surdOf(x));
}

std::string rootWritten(const BigInt& n, long power) {
    // Zero leaves here because splitSquareFree needs n > 0.
    if (n == 0) return "0";
    // √(|n| / 10^2k) = root·√radicand / 10^k; a negative power multiplies instead.
    const SquareFreeSplit split = splitSquareFree(mp::abs(n));
    BigInt root = split.root, s = 1;
    if (power >= 0)
        s = powerOfTen(power);
    else
        root *= powerOfTen(-power);
    const bool imaginary = n < 0;
    if (split.radicand == 1) {
        // A rational root of a decimal is a decimal, written as one: "0.2", "0.2i", "i".
        const std::string written = decimalWritten(root, std::max(power, 0L));
        return imaginary ? (written == "1" ? std::string() : written) + "i" : written;
    }
    // The gcd is cancelled here: n = 75 with power 1 splits into 5√3 over 10 and is written
    // "√3/2".
    return exactFormText(normalisedSurd(0, root, split.radicand, s, split.proven, imaginary));
}

std::string rootEnding(const RootValue& root) {
    const std::string value = root.valueText();
    const ProvenForm* form = root.form();
    if (!form) return "≈" + value;
    if (form->text() == value) return "=" + value;
    // The second sign is "=" only when the shown digits equal the form exactly, as for 1/2 and
    // 0.5.
    return "=" + form->text() + (form->number().equals(root.digits()) ? "=" : "≈") + value;
}

std::string polynomialWritten(const Polynomial& p, long power) {
    static constexpr std::string_view powers[] = {"", "X", "X²", "X³"};
    std::string out;
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (p[k] == 0) continue;
        const std::size_t degree = p.size() - 1 - k;
        std::string c = decimalWritten(p[k], power);
        if (degree > 0 && (c == "1" || c == "-1")) c.pop_back();
        if (!out.empty() && c.front() != '-') out += '+';
        out += c;
        out += degree < std::size(powers) ? std::string(powers[degree]) : "X^" + std::to_string(degree);
    }
    return out.empty() ? "0" : out;
}

std::string linearFactorWritten(const Rational& root) {
    const Surd r = surdOf(root);
    // surdOf leaves the denominator positive, so the leading coefficient is too: root -3/2 gives
    // (2X+3).
    if (r.p == 0) return "X";
    return "(" + polynomialWritten({r.s, -r.p}, 0) + ")";
}

// The content is read off the leading coefficients alone: 5, -10 with primitive 1, -2 gives 5. A
// zero leading coefficient falls back to 1 instead of dividing by zero.
TypedScale::TypedScale(const Polynomial& coefficients, long scale, const Polynomial& primitive)
    : m_content(primitive.front() == 0 ? BigInt(1) : BigInt(coefficients.front() / primitive.front()))
    , m_scale(scale) {}

// degree must not be negative, since the cast to unsigned would turn it into a huge exponent.
BigInt TypedScale::scaled(const BigInt& n, int degree) const {
    return n * mp::pow(m_content, static_cast<unsigned>(degree));
}

std::string TypedScale::decimal(const BigInt& n, int degree) const {
    return decimalWritten(scaled(n, degree), m_scale * degree);
}

std::string TypedScale::root(const BigInt& n, int degree) const {
    // √(N / 10^E) = √(10·N / 10^(E+1)) for an odd E.
    const long power = m_scale * degree;
    if (power % 2 == 0) return rootWritten(scaled(n, degree), power / 2);
    // 5 with content 1, scale 1 and degree 1 becomes 50 with power 1, hence √2/2.
    return rootWritten(scaled(n, degree) * 10, (power + 1) / 2);
}

std::string TypedScale::polynomial(const Polynomial& q) const {
    Polynomial scaledQ;
    for (const BigInt& x : q)
        scaledQ.push_back(scaled(x, 1));
    return polynomialWritten(scaledQ, m_scale);
}

Rational TypedScale::fraction(const BigInt& num, const BigInt& den, int degree) const {
    return divideByPowerOfTen(Rational(scaled(num, degree), den), m_scale * degree);
}

Surd TypedScale::surd(BigInt p, BigInt q, BigInt r, BigInt s, int degree, bool simplified) const {
    p = scaled(p, degree);
    q = scaled(q, degree);
    const long power = m_scale * degree;
    // A negative power goes into p and q instead of s, which keeps all parts integers; r is never
    // scaled.
    if (power >= 0) {
        s *= powerOfTen(power);
    } else {
        p *= powerOfTen(-power);
        q *= powerOfTen(-power);
    }
    // A real surd with r = 1 must be stored as a rational, and p + q·r covers both cases because r
    // either is 1 or is multiplied by zero.
    if (q == 0 || r == 1) return surdOf(Rational(p + q * r, s));
    return normalisedSurd(std::move(p), std::move(q), std::move(r), std::move(s), simplified);
}

std::string radicand(std::string_view number) {
    return base(number);
}

std::string factor(std::string_view number) {
    return number.starts_with('-') ? "(" + std::string(number) + ")" : std::string(number);
}

std::string base(std::string_view number) {
    // A point, slash, minus or root sign each fails the digit test, so "0.5" and "3/2" get
    // brackets.
    const bool plain =
        std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    return plain ? std::string(number) : "(" + std::string(number) + ")";
}

std::string term(std::string_view number) {
    return number.starts_with('-') ? "+(" + std::string(number) + ")" : "+" + std::string(number);
}

} // namespace calvenor
