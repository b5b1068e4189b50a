// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/exactcheck.hpp"

#include "support/formeval.hpp"
#include "support/rootcheck.hpp"

#include <boost/multiprecision/cpp_int.hpp>

#include <regex>

namespace calvenor::check {

namespace {

namespace mp = boost::multiprecision;
using Int = mp::cpp_int;

// (p + q·√r)/s
struct Form {
    // A rational text sets only p and perhaps s, leaving q at 0 and r at 1. Signs are carried by p
    // and q, so r and s stay positive, which the comparisons below rely on.
    Int p, q, r{1}, s{1};
};

// A factor left out of the text stands for 1, as in √5.
Int integer(const std::string& digits) {
    return digits.empty() ? Int(1) : Int(digits);
}

// Tries the three shapes in turn and gives nullopt for any other text. "(3-√5)/2" matches the
// second one and yields p=3, q=-1, r=5, s=2.
std::optional<Form> readForm(const std::string& text) {
    static const std::regex rational(R"((-?)([1-9][0-9]*|0)(?:/([1-9][0-9]*))?)");
    static const std::regex withInteger(
        R"((\()?(-?[1-9][0-9]*)([+-])([1-9][0-9]*)?√([1-9][0-9]*)(?:\)/([1-9][0-9]*))?)");
    static const std::regex radicalOnly(R"((-?)([1-9][0-9]*)?√([1-9][0-9]*)(?:/([1-9][0-9]*))?)");
    std::smatch m;
    Form f;
    if (std::regex_match(text, m, rational)) {
        f.p = Int(m[2].str());
        if (m[1].matched && m[1].length()) f.p = -f.p;
        if (m[3].matched) f.s = Int(m[3].str());
        if (m[3].matched && f.s == 1) return std::nullopt;
        return f;
    }
    if (std::regex_match(text, m, withInteger)) {
        // Parentheses exactly when there is a denominator.
        if (m[1].matched != m[6].matched) return std::nullopt;
        f.p = Int(m[2].str());
        // Must be tested on the text, since integer() returns 1 for both a missing factor and a
        // written "1".
        if (m[4].matched && m[4].str() == "1") return std::nullopt;
        f.q = integer(m[4].str());
        if (m[3].str() == "-") f.q = -f.q;
        f.r = Int(m[5].str());
        if (m[6].matched) f.s = Int(m[6].str());
    } else if (std::regex_match(text, m, radicalOnly)) {
        f.p = 0;
        if (m[2].matched && m[2].str() == "1") return std::nullopt;
        f.q = integer(m[2].str());
        if (m[1].length()) f.q = -f.q;
        f.r = Int(m[3].str());
        if (m[4].matched) f.s = Int(m[4].str());
    } else {
        return std::nullopt;
    }
    // Reached by the radical shapes only; it refuses a written "/1", as the rational branch did
    // for its own.
    if (f.s == 1 && text.find('/') != std::string::npos) return std::nullopt;
    return f;
}

// The sign of α + β·√r.
int signOf(const Int& alpha, const Int& beta, const Int& r) {
    const int sa = alpha.sign(), sb = beta.sign();
    if (sb == 0) return sa;
    if (sa == 0 || sa == sb) return sb;
    // The terms have opposite signs, so the larger square decides and no root is taken. For 3-√5,
    // 9>5 gives the sign of 3.
    const Int l = alpha * alpha, rr = beta * beta * r;
    return l > rr ? sa : l < rr ? sb : 0;
}

// The sign of form − x.
int compareTo(const Form& f, const Rational& x) {
    const Int& n = mp::numerator(x);
    const Int& d = mp::denominator(x);
    // Multiplying the difference by s·d, which is positive, clears both denominators without
    // changing the sign.
    return signOf(Int(f.p * d - n * f.s), Int(f.q * d), f.r);
}

} // namespace

std::string checkExactForm(const std::vector<std::string>& coefficients, std::string_view shown,
                           std::string_view formText) {
    if (isClosedForm(formText)) return checkFormValue(formText, shown, {}, coefficients);
    const std::string form(formText);
    const auto f = readForm(form);
    if (!f) return "\"" + form + "\" is not an exact form as written";
    if (mp::gcd(mp::gcd(Int(mp::abs(f->p)), Int(mp::abs(f->q))), f->s) != 1)
        return "\"" + form + "\" is not in lowest terms";
    // Rational forms skip this, because their r=1 would be refused as a square.
    if (f->q != 0) {
        Int rem;
        mp::sqrt(f->r, rem);
        if (f->r < 2 || rem == 0) return "\"" + form + "\": the radicand is a square";
        // Trial division stops below 2000, so a square factor built only from larger primes is not
        // noticed.
        for (unsigned pr = 2; pr < 2000; ++pr)
            if (f->r % (pr * pr) == 0) return "\"" + form + "\": the radicand has a square factor";
    }

    // The typed polynomial, scaled to integers; Horner's rule in Z[√r] for Σ c_i (p + q√r)^(n−i) s^i.
    std::vector<Rational> values;
    for (const std::string& c : coefficients) {
        const auto v = keypadValue(c);
        if (!v) return "coefficient \"" + c + "\" is not a keypad text";
        values.push_back(*v);
    }
    Int scale = 1;
    for (const Rational& v : values)
        scale = mp::lcm(scale, Int(mp::denominator(v)));
    // The running value is u + w·√r. For X²-3X+1 at (3-√5)/2, (u, w) goes from (1, 0) to (-3, -1)
    // and ends at (0, 0).
    Int u = 0, w = 0, sPower = 1;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Int c = mp::numerator(values[i]) * (scale / mp::denominator(values[i]));
        if (i == 0) {
            u = c;
            continue;
        }
        sPower *= f->s;
        // nu holds the new u back because the next line still needs the old one.
        const Int nu = u * f->p + w * f->q * f->r + c * sPower;
        w = u * f->q + w * f->p;
        u = nu;
    }
    // With √r irrational, the sum vanishes only when both parts do; for a rational form w stays 0
    // throughout.
    if (u != 0 || w != 0) return "\"" + form + "\" is not a root";

    const auto interval = parseNumberText(shown);
    if (!interval) return "\"" + std::string(shown) + "\" is not a number text";
    // Being a root is not enough: (3+√5)/2 solves the same equation as (3-√5)/2, and only the
    // interval tells which one is shown. Both ends count as inside.
    if (compareTo(*f, interval->lo) < 0 || compareTo(*f, interval->hi) > 0)
        return "\"" + form + "\" does not round to " + std::string(shown);
    return {};
}

} // namespace calvenor::check
