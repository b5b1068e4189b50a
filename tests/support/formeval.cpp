// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/formeval.hpp"

#include "exact/numbertext.hpp"
#include "support/complexcheck.hpp"
#include "support/rootcheck.hpp"

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace calvenor::check {

namespace {

namespace mp = boost::multiprecision;
using Int = mp::cpp_int;

// Thrown by Reader::fail and caught in check(), which returns its text as the reason; any other
// exception type passes through check() to the caller.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Primes below 2000, for the shape checks.
const std::vector<unsigned>& primes() {
    // Built once, on first use. Trial division by the primes already in p is enough, because a
    // composite n has a prime divisor smaller than itself.
    static const std::vector<unsigned> out = [] {
        std::vector<unsigned> p;
        for (unsigned n = 2; n < 2000; ++n)
            if (std::none_of(p.begin(), p.end(), [n](unsigned q) { return n % q == 0; })) p.push_back(n);
        return p;
    }();
    return out;
}

// Looks for a prime p with p^k dividing n: for n = 12 and k = 2 the first q is 4, which divides
// 12, so the answer is true. Zero is divisible by everything and also gives true.
bool hasPowerFactor(const Int& n, unsigned k) {
    for (unsigned p : primes()) {
        Int q = 1;
        for (unsigned i = 0; i < k; ++i)
            q *= p;
        if (n % q == 0) return true;
    }
    return false;
}

// Through the decimal text: cpp_dec_float's own conversion from cpp_int trips GCC's uninitialised-use warning.
template <class F> F fromInt(const Int& n) {
    return F(n.str());
}

// A recursive-descent reader and evaluator of one form text.
template <class F> class Reader {
public:
    // A value with what the shape checks need: the integer content of its coefficients (the gcd of its
    // terms' integer factors, 1 past a division), and whether it is a rational multiple of π.
    struct V {
        F re, im;
        Int content{1};
        bool piMultiple = false;
        // Set for a plain literal and kept through brackets, but lost in any operation, since the
        // results are rebuilt without it. So "/(6)" is accepted as a divisor and "/(2·3)" is not.
        bool integer = false;
    };

    explicit Reader(std::string_view text)
        : m_text(text) {}

    // expression() stops at the first character it can't continue with, such as an unmatched ")",
    // so the end of the text has to be checked here.
    V read() {
        V v = expression();
        if (m_pos != m_text.size()) fail("unexpected text");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw Bad(why + " at " + std::to_string(m_pos) + " of \"" + std::string(m_text) + "\"");
    }
    // Moves on only when s matches, so callers can try one token after another at the same
    // position.
    bool take(std::string_view s) {
        if (m_text.substr(m_pos).substr(0, s.size()) != s) return false;
        m_pos += s.size();
        return true;
    }
    bool digitNext() const { return m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9'; }

    Int integerLiteral() {
        const std::size_t start = m_pos;
        while (digitNext())
            ++m_pos;
        if (m_pos == start) fail("an integer expected");
        if (m_text[start] == '0' && m_pos - start > 1) fail("a leading zero");
        return Int(std::string(m_text.substr(start, m_pos - start)));
    }

    static V real(F x) { return V{std::move(x), F(0)}; }

    V expression() {
        bool negative = take("-");
        if (!negative && take("+")) fail("a leading plus");
        V sum = term();
        // The four values leave `integer` false, so a negated number is not accepted as a divisor.
        if (negative) sum = V{-sum.re, -sum.im, sum.content, sum.piMultiple};
        for (;;) {
            const bool plus = take("+");
            if (!plus && !take("-")) return sum;
            const V t = term();
            // In "(6+4√2)/4" the terms have contents 6 and 4, the sum has 2, and term() then
            // refuses the division because 2 and 4 share a factor. The π flag survives only when
            // both terms have it.
            sum = V{plus ? sum.re + t.re : sum.re - t.re, plus ? sum.im + t.im : sum.im - t.im,
                    Int(mp::gcd(sum.content, t.content)), sum.piMultiple && t.piMultiple};
        }
    }

    // Works strictly from left to right: "/" divides the whole product read so far and takes just
    // one factor, so "2√3/5√2" is (2√3/5)·√2.
    V term() {
        V product = factor();
        for (;;) {
            if (take("/")) {
                const V d = factor();
                if (!d.integer || d.re == 0) fail("a division by other than a positive integer");
                if (d.re == 1) fail("a division by 1");
                // For a literal the content is its exact value, which keeps the gcd in integers
                // instead of floating point.
                const Int den = d.content;
                if (mp::gcd(product.content, den) != 1) fail("a fraction not in lowest terms");
                product = V{product.re / d.re, product.im / d.re, 1, product.piMultiple};
                continue;
            }
            const bool dot = take("·");
            // These characters end a term; anything else must start another factor, which is how
            // "2√3" multiplies without a dot. The "/" matters only after a dot, as in "2·/3".
            if (m_pos == m_text.size() || std::string_view("+-)/").find(m_text[m_pos]) != std::string_view::npos) {
                if (dot) fail("a dot with nothing after it");
                return product;
            }
            const V f = factor();
            // Complex multiplication. Contents multiply, so 2(3+6√2) has content 2·3 = 6, and the
            // π flag is set when exactly one side has it.
            product = V{product.re * f.re - product.im * f.im, product.re * f.im + product.im * f.re,
                        product.content * f.content, product.piMultiple != f.piMultiple};
        }
    }

    // The bracket or integer a radical takes, read as a real value.
    V radicand() {
        // Without a bracket the radical takes the digits alone, so "√2π" is √2 times π.
        if (digitNext()) {
            const Int n = integerLiteral();
            V v = real(fromInt<F>(n));
            v.content = n;
            return v;
        }
        if (!take("(")) fail("a radicand expected");
        V v = expression();
        if (!take(")")) fail("a closing bracket expected");
        if (v.im != 0) fail("a radicand that is not real");
        return v;
    }

    V factor() {
        if (digitNext()) {
            const Int n = integerLiteral();
            V v = real(fromInt<F>(n));
            v.content = n;
            v.integer = true;
            return v;
        }
        if (take("π")) {
            V v = real(boost::math::constants::pi<F>());
            v.piMultiple = true;
            return v;
        }
        if (take("i")) return V{F(0), F(1)};
        if (take("√")) {
            const V r = radicand();
            if (r.re < 0) fail("a square root of a negative number");
            // √12 is refused because 4 divides 12, and √(8+4√3) because its content is 4; √(2+√3)
            // has content 1 and passes.
            if (r.content == 0 || hasPowerFactor(r.content, 2) || r.re == 0 || r.re == 1)
                fail("a square root not simplified");
            return real(mp::sqrt(r.re));
        }
        if (take("∛")) {
            const V r = radicand();
            if (r.re == 0 || r.re == 1 || hasPowerFactor(r.content, 3)) fail("a cube root not simplified");
            // The root is taken of the magnitude and the sign put back, giving the real cube root:
            // ∛(-2) is -∛2.
            const F c = mp::cbrt(mp::abs(r.re));
            return real(r.re < 0 ? F(-c) : c);
        }
        if (take("arccos(")) {
            const V x = expression();
            if (!take(")")) fail("a closing bracket expected");
            if (x.im != 0 || x.re < -1 || x.re > 1) fail("arccos outside [-1, 1]");
            V v = real(mp::acos(x.re));
            return v;
        }
        if (take("cos(")) {
            const V x = expression();
            if (!take(")")) fail("a closing bracket expected");
            if (x.im != 0) fail("cos of a non-real number");
            // cos(2π/5) passes and cos(3π/5) is refused. Adding an arccos term clears the flag, so
            // an argument such as (arccos(x)+2π)/3 is not held to this range.
            if (x.piMultiple && (x.re < 0 || x.re > boost::math::constants::half_pi<F>()))
                fail("cos of a multiple of π outside [0, π/2]");
            return real(mp::cos(x.re));
        }
        if (take("(")) {
            V v = expression();
            if (!take(")")) fail("a closing bracket expected");
            return v;
        }
        // Reached when no token matched; fail() never returns, so no value is needed after it.
        fail("a factor expected");
    }

    std::string_view m_text;
    // Never passes the end of m_text, which keeps the substr call in take() from throwing.
    std::size_t m_pos = 0;
};

template <class F> F toFloat(const Rational& x) {
    return fromInt<F>(mp::numerator(x)) / fromInt<F>(mp::denominator(x));
}

// Whether x lies in the numbers that round to `text` at `digits`; the reason where it does not.
template <class F> std::string within(const F& x, std::string_view text, int digits) {
    const auto cell = parseNumberText(text, digits);
    if (!cell) return "\"" + std::string(text) + "\" is not a number text";
    const F lo = toFloat<F>(cell->lo), hi = toFloat<F>(cell->hi);
    if (x < lo || x > hi) return "does not round to " + std::string(text) + " (value " + x.str(40) + ")";
    return {};
}

// |p(x)| against the size of its terms, x = re + im·i.
template <class F> std::string rootOf(const std::vector<std::string>& coefficients, const F& re, const F& im) {
    // Horner's scheme, leading coefficient first, with `size` running the same scheme on absolute
    // values. For x²-3x+2 at x = 2, pr goes 1, -1, 0 and size goes 1, 5, 12, so the tolerance is
    // 12e-100.
    F pr = 0, pi = 0, size = 0;
    const F modulus = mp::sqrt(re * re + im * im);
    for (const std::string& c : coefficients) {
        const auto v = keypadValue(c);
        if (!v) return "coefficient \"" + c + "\" is not a keypad text";
        const F cf = toFloat<F>(*v);
        // Both parts are computed before either is stored, because each needs the old pr and pi.
        const F nr = pr * re - pi * im + cf, ni = pr * im + pi * re;
        pr = nr;
        pi = ni;
        size = size * modulus + mp::abs(cf);
    }
    if (mp::sqrt(pr * pr + pi * pi) > size * F("1e-100")) return "is not a root (p = " + pr.str(10) + ")";
    return {};
}

template <class F> std::string check(std::string_view form, std::string_view value, int digits, bool complex,
                                     std::string_view precise, const std::vector<std::string>& coefficients) {
    typename Reader<F>::V v;
    try {
        v = Reader<F>(form).read();
    } catch (const Bad& e) {
        return e.what();
    }
    if (!coefficients.empty())
        if (auto why = rootOf(coefficients, v.re, v.im); !why.empty()) return "\"" + std::string(form) + "\" " + why;
    // An empty text is skipped, so `precise` is optional; each text is compared at its own digit
    // count.
    for (const auto& [text, d] : {std::pair{value, digits}, std::pair{precise, preciseDigits}}) {
        if (text.empty()) continue;
        if (!complex) {
            if (v.im != 0) return "\"" + std::string(form) + "\" is not real";
            if (auto why = within(v.re, text, d); !why.empty()) return "\"" + std::string(form) + "\" " + why;
            continue;
        }
        const auto parts = splitComplexText(text);
        if (!parts) return "\"" + std::string(text) + "\" is not a complex number text";
        // With no real part in the text, the form's real part must be exactly zero.
        if (parts->first.empty() ? v.re != 0 : !within(v.re, parts->first, d).empty())
            return "\"" + std::string(form) + "\": the real part does not round to " + std::string(text);
        if (auto why = within(v.im, parts->second, d); !why.empty())
            return "\"" + std::string(form) + "\": the imaginary part " + why;
    }
    return {};
}

using Float120 = mp::number<mp::cpp_dec_float<120>, mp::et_off>;
using Float300 = mp::number<mp::cpp_dec_float<300>, mp::et_off>;
using Float1500 = mp::number<mp::cpp_dec_float<1500>, mp::et_off>;

} // namespace

// "arccos(" contains "cos(", so it matches as well.
bool isClosedForm(std::string_view form) {
    return form.find("∛") != std::string_view::npos || form.find("cos(") != std::string_view::npos;
}

std::string checkFormValue(std::string_view form, std::string_view value, std::string_view precise,
                           const std::vector<std::string>& coefficients) {
    // The ending of `value` decides for `precise` too, so both must be of the same kind. An empty
    // `value` counts as real.
    const bool complex = !value.empty() && value.back() == 'i';
    // Long integers may cancel, by up to about their digits: more digits for them.
    std::size_t longest = 0, run = 0;
    // Finds the longest unbroken run of digits: 3 for "12√345".
    for (char c : form) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // The larger limit has to be tested first. A run of exactly 80 digits still uses 300 digits,
    // and one of 12 uses 120.
    if (longest > 80) return check<Float1500>(form, value, significantDigits, complex, precise, coefficients);
    if (longest > 12) return check<Float300>(form, value, significantDigits, complex, precise, coefficients);
    return check<Float120>(form, value, significantDigits, complex, precise, coefficients);
}

} // namespace calvenor::check
