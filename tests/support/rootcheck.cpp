// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/rootcheck.hpp"

#include "exact/numbertext.hpp"

#include <cmath>
#include <sstream>
#include <vector>

namespace calvenor::check {

using boost::multiprecision::cpp_int;

void trim(IntPoly& p) {
    while (!p.empty() && p.back() == 0)
        p.pop_back();
}

IntPoly derivative(const IntPoly& p) {
    IntPoly d;
    for (std::size_t i = 1; i < p.size(); ++i)
        d.push_back(p[i] * static_cast<int>(i));
    trim(d);
    return d;
}

// p divided by the gcd of its coefficients (the sign is kept).
IntPoly primitive(IntPoly p) {
    cpp_int g = 0;
    for (const cpp_int& c : p)
        g = boost::multiprecision::gcd(g, c);
    if (g > 1)
        for (cpp_int& c : p)
            c /= g;
    return p;
}

// A positive multiple of the remainder of n / d: lc(d)^k · n reduced by d, with k even or lc(d) > 0.
IntPoly positiveRemainder(IntPoly n, const IntPoly& d) {
    const cpp_int& lead = d.back();
    const cpp_int scale = lead < 0 ? cpp_int(-lead) : lead;
    while (!n.empty() && n.size() >= d.size()) {
        const std::size_t shift = n.size() - d.size();
        const cpp_int top = n.back();
        // scale·n − (top·sign(lead))·x^shift·d removes the top term and keeps a positive factor.
        for (cpp_int& c : n)
            c *= scale;
        const cpp_int f = lead < 0 ? cpp_int(-top) : top;
        for (std::size_t i = 0; i < d.size(); ++i)
            n[shift + i] -= f * d[i];
        n.pop_back();
        trim(n);
    }
    return primitive(n);
}

namespace {

Rational pow10(long e) {
    const cpp_int p = boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(e < 0 ? -e : e));
    return e < 0 ? Rational(cpp_int(1), p) : Rational(p);
}

// n / d for a d that divides n exactly (over the rationals); a positive multiple of the quotient.
IntPoly exactQuotient(IntPoly n, const IntPoly& d) {
    IntPoly q(n.size() - d.size() + 1);
    const cpp_int& lead = d.back();
    const cpp_int scale = lead < 0 ? cpp_int(-lead) : lead;
    while (!n.empty() && n.size() >= d.size()) {
        const std::size_t shift = n.size() - d.size();
        for (cpp_int& c : n)
            c *= scale;
        for (cpp_int& c : q)
            c *= scale;
        const cpp_int f = n.back() / lead;
        q[shift] = f;
        for (std::size_t i = 0; i < d.size(); ++i)
            n[shift + i] -= f * d[i];
        n.pop_back();
        trim(n);
    }
    return primitive(q);
}

// The sign of p(n/d), d > 0, from d^deg · p(n/d) in integers.
int signAt(const IntPoly& p, const cpp_int& n, const cpp_int& d) {
    cpp_int sum = 0, dPower = 1;
    // Horner in n with the powers of d folded in: sum = Σ c_i n^i d^(deg−i).
    for (auto it = p.rbegin(); it != p.rend(); ++it) {
        sum = sum * n + *it * dPower;
        dPower *= d;
    }
    return sum.sign();
}

// Distinct real roots counted with a Sturm sequence of the square-free part.
class RootCounter {
public:
    explicit RootCounter(const IntPoly& p) {
        m_chain = sturmChain(p);
        if (m_chain.back().size() > 1) { // gcd(p, p') is the last member: p has a repeated root
            m_repeated = m_chain.back();
            m_chain = sturmChain(exactQuotient(p, m_repeated));
        } else {
            m_repeated = {1};
        }
        std::vector<int> plus, minus;
        for (const IntPoly& q : m_chain) {
            plus.push_back(q.back().sign());
            minus.push_back(q.back().sign() * ((q.size() - 1) % 2 ? -1 : 1));
        }
        m_atPlusInfinity = countVariations(plus);
        m_atMinusInfinity = countVariations(minus);
    }

    // gcd(p, p') up to a factor: degree 0 when all roots are simple.
    const IntPoly& repeated() const { return m_repeated; }
    int distinct() const { return m_atMinusInfinity - m_atPlusInfinity; }
    bool isRoot(const Rational& x) const {
        return signAt(m_chain.front(), boost::multiprecision::numerator(x),
                      boost::multiprecision::denominator(x)) == 0;
    }
    // Distinct real roots ≤ x. At a root of the square-free part its own term vanishes and the
    // variations equal those just right of it, so x itself is counted.
    int atMost(const Rational& x) const { return m_atMinusInfinity - variations(x); }
    int below(const Rational& x) const { return atMost(x) - (isRoot(x) ? 1 : 0); }
    // Whether the k-th smallest distinct real root (1-based) lies in [lo, hi].
    bool kthIn(int k, const Rational& lo, const Rational& hi) const {
        return atMost(hi) >= k && below(lo) < k;
    }

private:
    static std::vector<IntPoly> sturmChain(const IntPoly& p) {
        std::vector<IntPoly> chain{primitive(p)};
        IntPoly next = primitive(derivative(p));
        while (!next.empty()) {
            chain.push_back(next);
            IntPoly r = positiveRemainder(chain[chain.size() - 2], next);
            for (cpp_int& c : r)
                c = -c;
            next = std::move(r);
        }
        return chain;
    }
    static int countVariations(const std::vector<int>& signs) {
        int v = 0, last = 0;
        for (int s : signs) {
            if (s == 0) continue;
            if (last != 0 && s != last) ++v;
            last = s;
        }
        return v;
    }
    int variations(const Rational& x) const {
        const cpp_int& n = boost::multiprecision::numerator(x);
        const cpp_int& d = boost::multiprecision::denominator(x);
        std::vector<int> s;
        for (const IntPoly& p : m_chain)
            s.push_back(p.size() == 1 ? p[0].sign() : signAt(p, n, d));
        return countVariations(s);
    }

    std::vector<IntPoly> m_chain;
    IntPoly m_repeated;
    int m_atPlusInfinity = 0;
    int m_atMinusInfinity = 0;
};

std::string describe(std::string_view what, std::string_view text, std::string_view why) {
    std::ostringstream o;
    o << what << " shows \"" << text << "\": " << why;
    return o.str();
}

// Checks that `text` is the correctly rounded number text of the k-th smallest distinct real root.
std::string checkRoot(const RootCounter& roots, int k, std::string_view what, std::string_view text) {
    const auto n = parseNumberText(text);
    if (!n) return describe(what, text, "not a number text");
    if (!roots.kthIn(k, n->lo, n->hi)) {
        std::ostringstream o;
        o << "not the correctly rounded root #" << k << " of " << roots.distinct() << " (ascending)";
        return describe(what, text, o.str());
    }
    return {};
}

std::string checkComplex(std::string_view what, std::string_view text) {
    return text == complexRootText ? std::string() : describe(what, text, "expected \"虚根\"");
}

std::string first(std::initializer_list<std::string> errors) {
    for (const std::string& e : errors)
        if (!e.empty()) return e;
    return {};
}

// The typed polynomial times the power of ten that makes every coefficient an integer.
std::optional<IntPoly> polynomial(std::initializer_list<std::string_view> textsLeadingFirst) {
    std::vector<Rational> values;
    cpp_int scale = 1;
    for (std::string_view t : textsLeadingFirst) {
        auto v = keypadValue(t);
        if (!v) return std::nullopt;
        scale = boost::multiprecision::lcm(scale, boost::multiprecision::denominator(*v));
        values.insert(values.begin(), *v);
    }
    IntPoly p;
    for (const Rational& v : values)
        p.push_back(boost::multiprecision::numerator(v) * (scale / boost::multiprecision::denominator(v)));
    return p;
}

} // namespace

std::optional<Rational> keypadValue(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    cpp_int m = 0;
    long fraction = 0;
    bool point = false;
    for (char ch : text) {
        if (ch == '.') {
            if (point) return std::nullopt;
            point = true;
        } else if (ch >= '0' && ch <= '9') {
            m = m * 10 + (ch - '0');
            if (point) ++fraction;
        } else {
            return std::nullopt;
        }
    }
    Rational v = Rational(m) * pow10(-fraction);
    return negative ? Rational(-v) : v;
}

std::optional<NumberInterval> parseNumberText(std::string_view text, int significant) {
    if (text == "0") return NumberInterval{0, 0, 0};
    std::string_view s = text;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    long exponentPart = 0;
    if (const auto e = s.find('E'); e != std::string_view::npos) {
        std::string_view ex = s.substr(e + 1);
        s = s.substr(0, e);
        if (ex.size() < 3 || (ex[0] != '+' && ex[0] != '-') || ex.size() > 7) return std::nullopt;
        for (char ch : ex.substr(1))
            if (ch < '0' || ch > '9') return std::nullopt;
        exponentPart = std::stol(std::string(ex.substr(1)));
        if (ex[0] == '-') exponentPart = -exponentPart;
    }
    // Digits and the position of the point.
    std::string all;
    long intDigits = -1;
    for (char ch : s) {
        if (ch == '.') {
            if (intDigits >= 0) return std::nullopt;
            intDigits = static_cast<long>(all.size());
        } else if (ch >= '0' && ch <= '9') {
            all += ch;
        } else {
            return std::nullopt;
        }
    }
    if (all.empty()) return std::nullopt;
    if (intDigits < 0) intDigits = static_cast<long>(all.size());
    const auto lead = all.find_first_not_of('0');
    if (lead == std::string::npos) return std::nullopt;
    std::string digits = all.substr(lead);
    const long exponent = intDigits - static_cast<long>(lead) - 1 + exponentPart;
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.size() > static_cast<std::size_t>(significant)) return std::nullopt;
    if (formatNumberText(negative, digits, exponent) != text) return std::nullopt;

    const Rational magnitude =
        Rational(cpp_int(digits)) * pow10(exponent - static_cast<long>(digits.size()) + 1);
    const Rational half = pow10(exponent - significant + 1) / 2;
    // Just below a power of ten the digits are one place finer.
    const Rational halfBelow = digits == "1" ? Rational(half / 10) : half;
    if (negative) return NumberInterval{-magnitude, -magnitude - half, -magnitude + halfBelow, false, true};
    return NumberInterval{magnitude, magnitude - halfBelow, magnitude + half, true, false};
}

Rational exactValue(double value) {
    int e = 0;
    const double m = std::frexp(value, &e); // value = m · 2^e, 0.5 ≤ |m| < 1
    const auto scaled = static_cast<long long>(std::ldexp(m, 53));
    e -= 53;
    const Rational r{cpp_int(scaled)};
    const cpp_int p = cpp_int(1) << (e < 0 ? -e : e);
    return e < 0 ? Rational(r / p) : Rational(r * p);
}

QuadraticShown shownOf(const QuadraticSolution& s) {
    return {s.kind(), {s.roots[0].text(), s.roots[1].text()}};
}

CubicShown shownOf(const CubicSolution& s) {
    return {s.kind(), {s.roots[0].text(), s.roots[1].text(), s.roots[2].text()}};
}

std::string checkQuadratic(std::string_view at, std::string_view bt, std::string_view ct,
                           const QuadraticShown& shown) {
    const auto p = polynomial({at, bt, ct});
    if (!p) return "coefficients are not keypad texts";
    const cpp_int &c = (*p)[0], &b = (*p)[1], &a = (*p)[2];
    if (a == 0) return shown.kind == QuadraticCase::LeadingZero ? std::string() : "a = 0 not reported";
    const cpp_int d = b * b - 4 * a * c;
    if (d < 0) {
        if (shown.kind != QuadraticCase::NoRealRoots) return "D < 0 but not reported as no real roots";
        return first({checkComplex("X1", shown.x[0]), checkComplex("X2", shown.x[1])});
    }
    const RootCounter roots(*p);
    if (d == 0) {
        if (shown.kind != QuadraticCase::DoubleRoot) return "D = 0 but not reported as a double root";
        return first({checkRoot(roots, 1, "X1", shown.x[0]), checkRoot(roots, 1, "X2", shown.x[1])});
    }
    if (shown.kind != QuadraticCase::TwoRoots) return "D > 0 but not reported as two roots";
    // X1 = (√D − b)/(2a) is the larger root for a > 0.
    const int k1 = a > 0 ? 2 : 1;
    return first({checkRoot(roots, k1, "X1", shown.x[0]), checkRoot(roots, 3 - k1, "X2", shown.x[1])});
}

std::string checkCubic(std::string_view at, std::string_view bt, std::string_view ct, std::string_view dt,
                       const CubicShown& shown) {
    const auto p = polynomial({at, bt, ct, dt});
    if (!p) return "coefficients are not keypad texts";
    const cpp_int &d = (*p)[0], &c = (*p)[1], &b = (*p)[2], &a = (*p)[3];
    if (a == 0) return shown.kind == CubicCase::LeadingZero ? std::string() : "a = 0 not reported";
    const cpp_int A = b * b - 3 * a * c, B = b * c - 9 * a * d, C = c * c - 3 * b * d;
    const cpp_int delta = B * B - 4 * A * C;
    const RootCounter roots(*p);
    if (A == 0 && B == 0) {
        // b = c = 0 forces d = 0: the rules reach it through the double-root branch; either name will do.
        const bool zero = b == 0 && c == 0;
        if (shown.kind != CubicCase::TripleRoot && !(zero && shown.kind == CubicCase::DoubleRoot))
            return "A = B = 0 but not reported as a triple root";
        return first({checkRoot(roots, 1, "X1", shown.x[0]), checkRoot(roots, 1, "X2", shown.x[1]),
                      checkRoot(roots, 1, "X3", shown.x[2])});
    }
    if (delta > 0) {
        if (shown.kind != CubicCase::OneRealRoot) return "Δ > 0 but not reported as one real root";
        return first({checkRoot(roots, 1, "X1", shown.x[0]), checkComplex("X2", shown.x[1]),
                      checkComplex("X3", shown.x[2])});
    }
    if (delta == 0) {
        if (shown.kind != CubicCase::DoubleRoot) return "Δ = 0 but not reported as a double root";
        const IntPoly& g = roots.repeated(); // (x − double root), up to a factor
        const Rational twice = g[1] > 0 ? Rational(cpp_int(-g[0]), g[1]) : Rational(g[0], cpp_int(-g[1]));
        const int kd = roots.atMost(twice);
        const int ks = 3 - kd;
        return first({checkRoot(roots, ks, "X1", shown.x[0]), checkRoot(roots, kd, "X2", shown.x[1]),
                      checkRoot(roots, kd, "X3", shown.x[2])});
    }
    if (shown.kind != CubicCase::ThreeRealRoots) return "Δ < 0 but not reported as three real roots";
    // a > 0: the smallest, the largest, the middle one; reversed for a < 0.
    const int k1 = a > 0 ? 1 : 3;
    return first({checkRoot(roots, k1, "X1", shown.x[0]), checkRoot(roots, 4 - k1, "X2", shown.x[1]),
                  checkRoot(roots, 2, "X3", shown.x[2])});
}

} // namespace calvenor::check
