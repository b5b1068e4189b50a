// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/complexcheck.hpp"

#include "exact/numbertext.hpp"
#include "support/formeval.hpp"
#include "support/rootcheck.hpp"

#include <functional>
#include <optional>
#include <regex>

namespace calvenor::check {

namespace {

namespace mp = boost::multiprecision;
using Int = mp::cpp_int;
// Polynomials over Q, constant term first.
using Poly = std::vector<Rational>;

// The numbers that round to a number text at `digits` significant digits (parseNumberText's interval).
struct Cell {
    Rational lo, hi;
    bool loClosed = true, hiClosed = true;
};

std::optional<Cell> readNumber(std::string_view text, int digits) {
    const std::optional<NumberInterval> n = parseNumberText(text, digits);
    if (!n) return std::nullopt;
    return Cell{n->lo, n->hi, n->loClosed, n->hiClosed};
}

// A complex value text: the real part's cell, the imaginary part's sign and the cell of its magnitude.
struct ComplexText {
    Cell re;
    bool negativeIm = false;
    Cell im;
};

std::optional<ComplexText> readComplex(std::string_view text, int digits) {
    const auto parts = splitComplexText(text);
    if (!parts) return std::nullopt;
    ComplexText out;
    if (parts->first.empty()) {
        out.re = Cell{0, 0, true, true};
    } else {
        const auto cell = readNumber(parts->first, digits);
        if (!cell) return std::nullopt;
        out.re = *cell;
    }
    std::string_view im = parts->second;
    out.negativeIm = im.front() == '-';
    if (out.negativeIm) im.remove_prefix(1);
    const auto cell = readNumber(im, digits);
    if (!cell) return std::nullopt;
    out.im = *cell;
    return out;
}

} // namespace

std::optional<std::pair<std::string, std::string>> splitComplexText(std::string_view text) {
    if (text.empty() || text.back() != 'i') return std::nullopt;
    const std::string_view body = text.substr(0, text.size() - 1);
    // The sign that starts the imaginary part: the last + or - that does not start the text or an exponent.
    std::size_t split = std::string_view::npos;
    for (std::size_t i = body.size(); i-- > 1;)
        if ((body[i] == '+' || body[i] == '-') && body[i - 1] != 'E') {
            split = i;
            break;
        }
    std::string re;
    std::string_view im = body;
    if (split != std::string_view::npos) {
        re = std::string(body.substr(0, split));
        if (re == "0") return std::nullopt; // a zero real part is left out
        im = body.substr(split);
        if (im.front() == '+') im.remove_prefix(1);
    }
    const bool negative = !im.empty() && im.front() == '-';
    std::string_view magnitude = negative ? im.substr(1) : im;
    if (magnitude == "1" || magnitude == "0") return std::nullopt; // a unit imaginary part shows no "1"
    return std::pair{re, (negative ? "-" : "") + std::string(magnitude.empty() ? "1" : magnitude)};
}

namespace {

void trim(Poly& p) {
    while (!p.empty() && p.back() == 0)
        p.pop_back();
}
using check::trim; // and for IntPoly

Poly add(Poly x, const Poly& y) {
    if (x.size() < y.size()) x.resize(y.size());
    for (std::size_t i = 0; i < y.size(); ++i)
        x[i] += y[i];
    trim(x);
    return x;
}

Poly scaled(Poly x, const Rational& k) {
    for (Rational& c : x)
        c *= k;
    trim(x);
    return x;
}

Poly multiply(const Poly& x, const Poly& y) {
    if (x.empty() || y.empty()) return {};
    Poly out(x.size() + y.size() - 1);
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = 0; j < y.size(); ++j)
            out[i + j] += x[i] * y[j];
    trim(out);
    return out;
}

// The remainder sequences run on integer polynomials (rootcheck's), each step kept primitive and scaled by
// positive numbers only, which leaves every sign the sequence is read for as it is; over Q the coefficients'
// normalising gcds would take most of a check.

// p times the positive common denominator of its coefficients, made primitive.
IntPoly integral(const Poly& p) {
    Int common = 1;
    for (const Rational& c : p)
        common = mp::lcm(common, Int(mp::denominator(c)));
    IntPoly out;
    for (const Rational& c : p)
        out.push_back(mp::numerator(c) * (common / mp::denominator(c)));
    trim(out);
    return primitive(std::move(out));
}

IntPoly multiply(const IntPoly& x, const IntPoly& y) {
    if (x.empty() || y.empty()) return {};
    IntPoly out(x.size() + y.size() - 1);
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = 0; j < y.size(); ++j)
            out[i + j] += x[i] * y[j];
    trim(out);
    return out;
}

int variations(const std::vector<IntPoly>& chain, bool atPlusInfinity) {
    int v = 0, last = 0;
    for (const IntPoly& q : chain) {
        int s = q.back().sign();
        if (!atPlusInfinity && (q.size() - 1) % 2 == 1) s = -s;
        if (last != 0 && s != last) ++v;
        last = s;
    }
    return v;
}

// Sturm–Tarski: #{p(x) = 0, h(x) > 0} − #{p(x) = 0, h(x) < 0} over the real x, from the signed remainder
// sequence of p and p'·h. For a p with one real root r (and no repeated root), the sign of h(r).
int signAtRealRoot(const Poly& p, const Poly& h) {
    const IntPoly P = integral(p);
    std::vector<IntPoly> chain{P};
    IntPoly next = primitive(multiply(derivative(P), integral(h)));
    while (!next.empty()) {
        chain.push_back(next);
        next = positiveRemainder(chain[chain.size() - 2], next);
        for (Int& c : next)
            c = -c;
    }
    return variations(chain, false) - variations(chain, true);
}

// Whether the value x (known through the sign of x − k for rationals k) lies in the cell.
bool inCell(const std::function<int(const Rational&)>& minus, const Cell& c) {
    const int low = minus(c.lo), high = -minus(c.hi);
    return (c.loClosed ? low >= 0 : low > 0) && (c.hiClosed ? high >= 0 : high > 0);
}

// The squared magnitude y² against the cell of y (y > 0; the cell's ends are positive).
bool squareInCell(const std::function<int(const Rational&)>& minus, const Cell& c) {
    return inCell(minus, Cell{c.lo * c.lo, c.hi * c.hi, c.loClosed, c.hiClosed});
}

// The typed coefficients as rationals, leading first.
std::optional<std::vector<Rational>> values(const std::vector<std::string>& coefficients) {
    std::vector<Rational> out;
    for (const std::string& c : coefficients) {
        const auto v = keypadValue(c);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    if (out.size() != 3 && out.size() != 4) return std::nullopt;
    if (out[0] == 0) return std::nullopt;
    return out;
}

// How to compare the pair's real part and squared imaginary part with rationals: sign(part − k).
struct PairParts {
    std::function<int(const Rational&)> re;
    std::function<int(const Rational&)> im2;
};

std::optional<PairParts> pairParts(const std::vector<Rational>& v, std::string& why) {
    if (v.size() == 3) {
        const Rational &a = v[0], &b = v[1], &c = v[2];
        const Rational d = b * b - 4 * a * c;
        if (d >= 0) {
            why = "the quadratic has real roots";
            return std::nullopt;
        }
        const Rational re = -b / (2 * a), im2 = -d / (4 * a * a);
        return PairParts{[re](const Rational& k) { return Rational(re - k).sign(); },
                         [im2](const Rational& k) { return Rational(im2 - k).sign(); }};
    }
    const Rational &a = v[0], &b = v[1], &c = v[2], &d = v[3];
    const Rational disc = 18 * a * b * c * d - 4 * b * b * b * d + b * b * c * c - 4 * a * c * c * c -
                          27 * a * a * d * d;
    if (disc >= 0) {
        why = "the cubic has no complex pair of simple roots";
        return std::nullopt;
    }
    // With the real root r: re = (−b/a − r)/2 and im² = r² + (b/a)·r + c/a − re².
    const Poly p{d, c, b, a};
    const Poly re{-b / (2 * a), Rational(-1, 2)};
    const Poly im2 = add(Poly{c / a, b / a, 1}, scaled(multiply(re, re), -1));
    return PairParts{[p, re](const Rational& k) { return signAtRealRoot(p, add(re, Poly{-k})); },
                     [p, im2](const Rational& k) { return signAtRealRoot(p, add(im2, Poly{-k})); }};
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

} // namespace

std::string checkComplexValue(const std::vector<std::string>& coefficients, std::string_view value, int digits,
                              bool upper) {
    const auto v = values(coefficients);
    if (!v) return "the coefficients are not those of a quadratic or a cubic";
    std::string why;
    const auto parts = pairParts(*v, why);
    if (!parts) return why;
    const auto z = readComplex(value, digits);
    if (!z) return inQuotes(value) + " is not a complex number text of " + std::to_string(digits) + " digits";
    if (z->negativeIm == upper)
        return inQuotes(value) + ": the imaginary part should be " + (upper ? "positive" : "negative");
    if (!inCell(parts->re, z->re)) return inQuotes(value) + ": the real part is not correctly rounded";
    if (!squareInCell(parts->im2, z->im)) return inQuotes(value) + ": the imaginary part is not correctly rounded";
    return {};
}

std::string checkComplexForm(const std::vector<std::string>& coefficients, std::string_view value,
                             std::string_view formText) {
    if (isClosedForm(formText)) return checkFormValue(formText, value, {}, coefficients);
    const std::string form(formText);
    static const std::regex withReal(
        R"((\()?(-?[1-9][0-9]*)([+-])([1-9][0-9]*)?(?:√([1-9][0-9]*))?i(?:\)/([1-9][0-9]*))?)");
    static const std::regex imaginaryOnly(R"((-?)([1-9][0-9]*)?(?:√([1-9][0-9]*))?i(?:/([1-9][0-9]*))?)");
    std::smatch m;
    Int P = 0, Q = 1, R = 1, S = 1;
    const auto number = [](const std::ssub_match& s) { return s.matched ? Int(s.str()) : Int(1); };
    bool writtenOne = false;
    if (std::regex_match(form, m, withReal)) {
        if (m[1].matched != m[6].matched) return inQuotes(form) + " is not an exact form as written";
        P = Int(m[2].str());
        Q = number(m[4]) * (m[3].str() == "-" ? -1 : 1);
        R = number(m[5]);
        S = number(m[6]);
        writtenOne = (m[4].matched && m[4].str() == "1") || (m[5].matched && m[5].str() == "1") ||
                     (m[6].matched && m[6].str() == "1");
    } else if (std::regex_match(form, m, imaginaryOnly)) {
        Q = number(m[2]) * (m[1].length() ? -1 : 1);
        R = number(m[3]);
        S = number(m[4]);
        writtenOne = (m[2].matched && m[2].str() == "1") || (m[3].matched && m[3].str() == "1") ||
                     (m[4].matched && m[4].str() == "1");
    } else {
        return inQuotes(form) + " is not an exact form as written";
    }
    if (writtenOne) return inQuotes(form) + " is not an exact form as written";
    if (mp::gcd(mp::gcd(Int(mp::abs(P)), Int(mp::abs(Q))), S) != 1) return inQuotes(form) + " is not in lowest terms";
    if (R > 1) {
        Int rem;
        mp::sqrt(R, rem);
        if (rem == 0) return inQuotes(form) + ": the radicand is a square";
        for (unsigned pr = 2; pr < 2000; ++pr)
            if (R % (pr * pr) == 0) return inQuotes(form) + ": the radicand has a square factor";
    }

    const auto v = values(coefficients);
    if (!v) return "the coefficients are not those of a quadratic or a cubic";
    // Horner's rule in Q(w), w² = −R: (u + v·w)(x + y·w) = (ux − vyR) + (uy + vx)·w.
    const Rational x(P, S), y(Q, S);
    Rational u = 0, w = 0;
    for (const Rational& c : *v) {
        const Rational nu = u * x - w * y * Rational(R) + c;
        w = u * y + w * x;
        u = nu;
    }
    if (u != 0 || w != 0) return inQuotes(form) + " is not a root";

    const auto z = readComplex(value, significantDigits);
    if (!z) return inQuotes(value) + " is not a complex number text";
    if ((Q < 0) != z->negativeIm) return inQuotes(form) + " is the conjugate of " + inQuotes(value);
    const auto minus = [](Rational t) { return [t](const Rational& k) { return Rational(t - k).sign(); }; };
    if (!inCell(minus(x), z->re) || !squareInCell(minus(y * y * Rational(R)), z->im))
        return inQuotes(form) + " does not round to " + inQuotes(value);
    return {};
}

} // namespace calvenor::check
