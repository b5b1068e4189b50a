// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/stepcheck.hpp"

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace calvenor::test {

namespace {

namespace mp = boost::multiprecision;
using Real = mp::number<mp::cpp_bin_float<300>, mp::et_off>;

// Values that agree to 250 of the 300 digits, relative to the largest one a comparison met, are equal.
const Real& tolerance() {
    // Built once, on first use. The string is parsed at the full precision of Real; a double
    // literal would carry only its own 53 bits into it.
    static const Real t("1e-250");
    return t;
}

// A default Complex is zero, because a default Real is. sum() negates by subtracting from
// Complex{}, and the comparisons with zero use it too.
struct Complex {
    Real re;
    Real im;
};

Complex operator+(const Complex& x, const Complex& y) {
    return {x.re + y.re, x.im + y.im};
}
Complex operator-(const Complex& x, const Complex& y) {
    return {x.re - y.re, x.im - y.im};
}
Complex operator*(const Complex& x, const Complex& y) {
    return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}
// Multiplies by the conjugate of y, so the divisor becomes the real number |y|². The exception for
// a zero divisor ends up in Checker::check, which turns it into a failure of the line being read.
Complex operator/(const Complex& x, const Complex& y) {
    const Real n = y.re * y.re + y.im * y.im;
    if (n == 0) throw std::domain_error("division by zero");
    return {(x.re * y.re + x.im * y.im) / n, (x.im * y.re - x.re * y.im) / n};
}
Real magnitude(const Complex& z) {
    return mp::sqrt(z.re * z.re + z.im * z.im);
}

// What fails to read: a name not bound, a symbol not known.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value, with the largest magnitude met in working it out: what a comparison's tolerance is relative to.
struct Value {
    Complex z;
    Real largest;
};

using Names = std::map<std::u32string, Value>;

// One expression of a line, read and evaluated at once. `sign` stands for "±": +1 or −1. `largest` keeps
// the largest magnitude of a term added, and of a name's own, for the tolerance of a comparison.
class Reader {
public:
    // The text and the names are held by view and by reference, so both must outlive the reader.
    // evaluate() meets this by using the reader up within one call.
    Reader(std::u32string_view text, const Names& names, int sign)
        : m_text(text)
        , m_names(names)
        , m_sign(sign) {}

    // An expression has to use up its whole text. sum() simply returns at the first character it
    // cannot continue with, such as the bracket in "1)" or a stray space, and the check on m_at
    // turns that remainder into an error.
    Complex read() {
        Complex v = sum();
        if (m_at != m_text.size()) throw Unreadable("unread: " + utf8(m_text.substr(m_at)));
        return v;
    }
    Real largest() const { return m_largest; }

    static std::string utf8(std::u32string_view s) {
        return QString::fromUcs4(s.data(), s.size()).toStdString();
    }

private:
    // Zero stands for the end of the text. No rule takes it, so loops stop there without a bounds
    // check of their own, and atom() reports it as an early end.
    char32_t peek() const { return m_at < m_text.size() ? m_text[m_at] : 0; }
    bool take(char32_t ch) {
        if (peek() != ch) return false;
        ++m_at;
        return true;
    }
    bool takeWord(std::u32string_view w) {
        if (m_text.substr(m_at, w.size()) != w) return false;
        m_at += w.size();
        return true;
    }
    // Notes the magnitude and hands the value back unchanged, so that it can wrap an operand or a
    // running total in place.
    Complex seen(Complex v) {
        m_largest = std::max(m_largest, magnitude(v));
        return v;
    }

    // Rounding errors grow where terms cancel: a sum's terms are what a tolerance is relative to.
    Complex sum() {
        // A leading sign applies to the whole first term, after its powers: "-3²" reads 3, squares
        // it to 9 and gives -9. The square of a name bound to -3 is 9, since the sign is then part
        // of the value.
        Complex v;
        if (take(U'-'))
            v = Complex{} - seen(term());
        else if (take(U'±'))
            v = Complex{Real(m_sign), 0} * seen(term());
        else
            v = seen(term());
        // Running totals are recorded as well as the terms. 36-36 gives 0 but leaves 36 as the
        // largest magnitude, so a later comparison of that 0 allows for the rounding error of the
        // cancellation.
        for (;;) {
            if (take(U'+'))
                v = seen(v + seen(term()));
            else if (take(U'-'))
                v = seen(v - seen(term()));
            else if (take(U'±'))
                v = seen(v + Complex{Real(m_sign), 0} * seen(term()));
            else
                return v;
        }
    }

    // Tells whether the next character can begin a factor written without a multiplication sign,
    // as in "4ac" or "2√3". The letters a, c and s also cover arccos, cos and sin. A new name or
    // symbol has to be added here before it can follow another factor directly.
    bool startsFactor() const {
        const char32_t ch = peek();
        return (ch >= U'0' && ch <= U'9') || ch == U'(' || ch == U'√' || ch == U'∛' || ch == U'π' ||
               ch == U'i' || ch == U'a' || ch == U'b' || ch == U'c' || ch == U'd' || ch == U'A' ||
               ch == U'B' || ch == U'C' || ch == U'K' || ch == U'T' || ch == U'X' || ch == U'Y' ||
               ch == U'Δ' || ch == U'θ' || ch == U's';
    }

    // Works from left to right, and an implied product binds no tighter than a division. With a =
    // 4, "1/2a" is (1/2)·4 = 2, while "1/(2a)" is 1/8, so a compound denominator needs its
    // brackets.
    Complex term() {
        Complex v = power();
        for (;;) {
            if (take(U'×') || take(U'·'))
                v = v * power();
            else if (take(U'/'))
                v = v / power();
            else if (startsFactor())
                v = v * power();
            else
                return v;
        }
    }

    // An exponent belongs to the atom just before it. In "2X²" only X is squared, and in "√5²" the
    // root is taken first and then squared, because atom() reads the radical together with its
    // operand.
    Complex power() {
        Complex v = atom();
        for (;;) {
            if (take(U'²'))
                v = v * v;
            else if (take(U'³'))
                v = v * v * v;
            else
                return v;
        }
    }

    // Complex arithmetic can leave a tiny imaginary residue on a value that is really real. The
    // residue is dropped when it is within the tolerance; the 1 in the bound keeps the test usable
    // when the real part is zero.
    Real realArgument(const Complex& z) {
        if (mp::abs(z.im) > tolerance() * (1 + mp::abs(z.re))) throw std::domain_error("not real");
        return z.re;
    }

    // The argument is a single atom, so "cos θ/3" is (cos θ)/3 and the cosine of a third needs
    // "cos(θ/3)". This is the one place where the reader skips spaces.
    Complex function() {
        while (take(U' ')) {
        }
        return atom();
    }

    Complex atom() {
        const char32_t ch = peek();
        if (ch >= U'0' && ch <= U'9') {
            std::string digits;
            while ((peek() >= U'0' && peek() <= U'9') || peek() == U'.')
                digits += static_cast<char>(m_text[m_at++]);
            // A number text's exponent: "7.3508E-06".
            if (peek() == U'E' && m_at + 1 < m_text.size() &&
                (m_text[m_at + 1] == U'-' || m_text[m_at + 1] == U'+')) {
                // An E is taken as an exponent only with a sign after it. Otherwise it stays
                // unread, and the expression is rejected rather than misread.
                digits += "E";
                digits += static_cast<char>(m_text[m_at + 1]);
                m_at += 2;
                while (peek() >= U'0' && peek() <= U'9')
                    digits += static_cast<char>(m_text[m_at++]);
            }
            return {Real(digits), 0};
        }
        // The inner sum runs on the same reader, so terms that cancel inside brackets also raise
        // the largest magnitude of the whole expression.
        if (take(U'(')) {
            Complex v = sum();
            if (!take(U')')) throw Unreadable("no closing bracket");
            return v;
        }
        if (take(U'√')) {
            const Complex z = atom();
            // The principal root: i·√|x| for a negative x.
            const Real m = magnitude(z);
            // With m = |z| the root is √((m+re)/2) + i·√((m−re)/2). For 3+4i, m is 5 and the parts
            // are 2 and 1; for -9 they are 0 and 3. The imaginary part takes the sign of z's own.
            Real re = mp::sqrt((m + z.re) / 2), im = mp::sqrt((m - z.re) / 2);
            if (z.im < 0) im = -im;
            return {re, im};
        }
        // Gives the real cube root, not the principal complex one: for a negative x the root of -x
        // is negated, so ∛(-8) is -2.
        if (take(U'∛')) {
            const Real x = realArgument(atom());
            return {x < 0 ? Real(-mp::cbrt(-x)) : Real(mp::cbrt(x)), 0};
        }
        if (take(U'π')) return {mp::acos(Real(-1)), 0};
        if (take(U'i')) return {0, 1};
        // The function words have to be tried before the names, since their first letters a and c
        // are also names of coefficients.
        if (takeWord(U"arccos")) {
            const Real x = realArgument(function());
            if (x < -1 || x > 1) throw std::domain_error("arccos beyond [-1, 1]");
            return {mp::acos(x), 0};
        }
        if (takeWord(U"cos")) return {mp::cos(realArgument(function())), 0};
        if (takeWord(U"sin")) return {mp::sin(realArgument(function())), 0};
        // A name: one letter, and the digit of X1, Y2.
        if (ch == 0) throw Unreadable("an expression ends early");
        std::u32string name(1, m_text[m_at++]);
        // Only X and Y take a digit into their name. After any other letter a digit is a factor of
        // its own, so "a2" reads as a·2.
        if ((ch == U'X' || ch == U'Y') && peek() >= U'1' && peek() <= U'9') name += m_text[m_at++];
        const auto it = m_names.find(name);
        if (it == m_names.end()) throw Unreadable("unknown name " + utf8(name));
        // A name brings along the largest magnitude of its own working. A Δ that came out as 36-36
        // keeps 36, so expressions built on it are compared at that scale and not at the scale of
        // its residue.
        m_largest = std::max(m_largest, it->second.largest);
        return it->second.z;
    }

    std::u32string_view m_text;
    const Names& m_names;
    int m_sign;
    std::size_t m_at = 0;
    Real m_largest = 0;
};

Value evaluate(std::u32string_view text, const Names& names, int sign = 1) {
    Reader r(text, names, sign);
    const Complex z = r.read();
    return {z, std::max(r.largest(), magnitude(z))};
}

// The bound scales with the larger of the two recorded magnitudes. If both are zero, only an exact
// match passes.
bool same(const Value& x, const Value& y) {
    const Real allowed = tolerance() * std::max(x.largest, y.largest);
    return magnitude(x.z - y.z) <= allowed;
}

// Whether the part `x` of a number of magnitude `scale` rounds to the part `t` at t's digits (15
// significant ones at most); an empty or zero t is a part that is zero.
bool roundsTo(const Real& x, const std::string& t, const Real& scale) {
    const Real shown(t.empty() ? std::string("0") : t);
    // A shown zero claims that the part vanishes, so it is held to the tolerance and not to half a
    // unit: 1E-20 beside a number of magnitude 1 does not count as 0.
    if (shown == 0) return mp::abs(x) <= tolerance() * scale;
    // Half a unit of t's last digit: the digits of the mantissa decide where that is.
    std::string mantissa = t, exponent = "0";
    if (const auto e = t.find('E'); e != std::string::npos) {
        mantissa = t.substr(0, e);
        exponent = t.substr(e + 1);
    }
    const auto point = mantissa.find('.');
    const long decimals = point == std::string::npos ? 0 : static_cast<long>(mantissa.size() - point - 1);
    // For "1.5E-07" the exponent is -7 and there is one decimal, so the last digit stands for
    // 10^-8 and half of it is 5·10^-9.
    const Real half = mp::pow(Real(10), std::stol(exponent) - decimals) / 2;
    // The slight excess over one half lets an exact tie pass even when binary rounding pushes the
    // difference a little beyond it.
    return mp::abs(x - shown) <= half * (1 + Real("1e-100"));
}

// "-0.5+0.866025403784439i", "2i", "-i", "1.5E-07": the parts' number texts.
bool roundsTo(const Complex& z, std::u32string_view value) {
    const std::string t = Reader::utf8(value);
    const Real scale = magnitude(z);
    // Without a final i the text is a real number, and the imaginary part then has to be zero.
    if (t.empty() || t.back() != 'i') return roundsTo(z.re, t, scale) && roundsTo(z.im, "", scale);
    std::string body = t.substr(0, t.size() - 1);
    // The imaginary part starts at the last sign that does not follow an exponent's E.
    std::size_t split = 0;
    // Starts at 1 so that the sign of the first number does not split it. In "-0.5+0.866" the
    // split falls at index 4, giving "-0.5" and "+0.866". If no sign is found it stays 0, and the
    // empty real part is read as zero.
    for (std::size_t k = 1; k < body.size(); ++k)
        if ((body[k] == '+' || body[k] == '-') && body[k - 1] != 'E') split = k;
    std::string re = body.substr(0, split), im = body.substr(split);
    // A bare "i" or "+i" has coefficient 1. This must be settled before the plus is removed,
    // because an empty text would be read as zero.
    if (im.empty() || im == "+") im = "1";
    if (im == "-") im = "-1";
    if (im.front() == '+') im.erase(0, 1);
    return roundsTo(z.re, re, scale) && roundsTo(z.im, im, scale);
}

// Keeps empty parts, so the result has one part more than there are separators and is never empty.
// The separator must not be empty, or the search would not advance.
std::vector<std::u32string> split(std::u32string_view text, std::u32string_view by) {
    std::vector<std::u32string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::u32string_view::npos; from = at + by.size())
        parts.emplace_back(text.substr(from, at - from));
    parts.emplace_back(text.substr(from));
    return parts;
}

// A label: a name a chain binds ("Δ", "X1", "X2,3", "Y1,2", "θ").
bool isLabel(const std::u32string& s) {
    // The coefficients a to d are not labels, and neither is a part with an operator in it, such
    // as "X1+X2". That is how chain() tells the names on the left from the expressions.
    if (s.empty() || !(s[0] == U'X' || s[0] == U'Y' || s[0] == U'Δ' || s[0] == U'θ' || s[0] == U'A' ||
                       s[0] == U'B' || s[0] == U'C' || s[0] == U'K' || s[0] == U'T'))
        return false;
    return std::all_of(s.begin() + 1, s.end(),
                       [](char32_t ch) { return (ch >= U'0' && ch <= U'9') || ch == U','; });
}

class Checker {
public:
    QStringList check(const QString& working) {
        for (const QString& line : working.split(QLatin1Char('\n'))) {
            m_line = line;
            // An exception gives up the current line only; the following lines are still checked
            // with the names bound so far. An empty line is reported too, since it reaches chain()
            // and has no name.
            try {
                checkLine(line.toStdU32String());
            } catch (const std::exception& e) {
                fail(QString::fromStdString(e.what()));
            }
        }
        return m_failures;
    }

private:
    void fail(const QString& why) { m_failures << m_line + QStringLiteral("  ← ") + why; }

    void checkLine(const std::u32string& line) {
        static const std::u32string equation = U"方程：", vertex = U"顶点：", rational = U" 是有理根：";
        if (line.starts_with(equation)) {
            m_equation = line.substr(equation.size());
            return;
        }
        // Has to come before the test for "，", because the line of coefficients contains that
        // comma as well and would be taken for a case.
        if (line.starts_with(U"a=")) return coefficients(line);
        if (line.starts_with(vertex)) return checkVertex(line.substr(vertex.size()));
        if (const auto at = line.find(rational); at != std::u32string::npos)
            return checkFactors(line.substr(2, at - 2), line.substr(at + rational.size()));
        if (const auto comma = line.find(U'，'); comma != std::u32string::npos)
            return checkCase(line.substr(0, comma));
        chain(line);
    }

    void coefficients(const std::u32string& line) {
        std::vector<std::u32string> names;
        for (const std::u32string& part : split(line, U"，")) {
            const auto eq = part.find(U'=');
            m_names[part.substr(0, eq)] = evaluate(part.substr(eq + 1), m_names);
            names.push_back(part.substr(0, eq));
        }
        // The equation is the polynomial of these coefficients: compared at one point.
        if (m_equation.size() < 2 || !m_equation.ends_with(U"=0")) return fail("no equation line before");
        const std::u32string lhs = m_equation.substr(0, m_equation.size() - 2);
        Names at = m_names;
        // Horner's scheme over the coefficients in the order read, leading one first. For 1, -3, 2
        // at X = 7/3 it gives 7/3 - 3 = -2/3, then -14/9 + 2 = 4/9. X is bound in a copy, so the
        // trial point does not leak into later lines.
        const Complex x{Real(7) / 3, 0};
        at[U"X"] = {x, magnitude(x)};
        Complex expected;
        for (const std::u32string& n : names)
            expected = expected * x + m_names[n].z;
        if (!same(evaluate(lhs, at), {expected, magnitude(expected)}))
            fail("the equation is not that of these coefficients");
    }

    void checkCase(const std::u32string& condition) {
        // Zero within the tolerance of the numbers it was worked out from (a decimal is not exact in binary).
        const auto zero = [&](const std::u32string& n) { return same(evaluate(n, m_names), {Complex{}, 0}); };
        // Zero is ruled out first, so a residue slightly above zero is not taken for a positive
        // number.
        const auto positive = [&](const std::u32string& n) {
            return !zero(n) && evaluate(n, m_names).z.re > 0;
        };
        bool holds = false;
        // Tested ahead of the general form, which would cut this condition into the name "A=B" and
        // fail to read it.
        if (condition == U"A=B=0") {
            holds = zero(U"A") && zero(U"B");
        } else if (condition.size() >= 3 && condition.ends_with(U"0")) {
            const std::u32string name = condition.substr(0, condition.size() - 2);
            const char32_t op = condition[condition.size() - 2];
            holds = op == U'>' ? positive(name) : op == U'<' ? !zero(name) && !positive(name) : zero(name);
        } else {
            return fail("no case condition");
        }
        if (!holds) fail("the case does not hold");
    }

    void checkFactors(const std::u32string& root, const std::u32string& identity) {
        const std::vector<std::u32string> sides = split(identity, U"=");
        if (sides.size() != 2) return fail("no factorisation");
        Names at = m_names;
        at[U"X"] = evaluate(root, m_names);
        if (!same(evaluate(sides[0], at), {Complex{}, evaluate(sides[0], at).largest}))
            fail("not a root of the equation");
        // Two polynomials of degree two or less that agree at three different points are
        // identical. The points are strings so that 0.3 is parsed at full precision; the double is
        // used only for the magnitude.
        for (const char* x : {"-2.5", "0.3", "11"}) {
            at[U"X"] = Value{Complex{Real(x), 0}, Real(std::abs(std::stod(x)))};
            if (!same(evaluate(sides[0], at), evaluate(sides[1], at)))
                fail("the factors differ from the equation");
        }
    }

    // Top-level parts of "(x, y)".
    static std::vector<std::u32string> pair(const std::u32string& s) {
        if (s.size() < 2 || s.front() != U'(' || s.back() != U')') throw Unreadable("no pair");
        int depth = 0;
        for (std::size_t k = 1; k + 1 < s.size(); ++k) {
            // Only a comma outside inner brackets separates the coordinates. The loop leaves out
            // the outer pair, so the depth is 0 at the top level.
            depth += s[k] == U'(' ? 1 : s[k] == U')' ? -1 : 0;
            if (depth == 0 && s[k] == U',') {
                std::u32string second = s.substr(k + 1, s.size() - k - 2);
                // The reader does not skip a space at the start of an expression, so the one after
                // the comma is removed here.
                if (second.starts_with(U' ')) second.erase(0, 1);
                return {s.substr(1, k - 1), second};
            }
        }
        throw Unreadable("no pair");
    }

    void checkVertex(const std::u32string& text) {
        const std::vector<std::u32string> parts = split(text, U"=");
        std::optional<std::vector<Value>> first;
        for (const std::u32string& part : parts) {
            std::vector<Value> values;
            for (const std::u32string& e : pair(part))
                values.push_back(evaluate(e, m_names));
            // The first form is the reference for all the later ones, so small differences cannot
            // add up along the line.
            if (!first)
                first = values;
            else if (!same((*first)[0], values[0]) || !same((*first)[1], values[1]))
                fail("the vertex differs");
        }
    }

    void chain(const std::u32string& line) {
        std::u32string body = line, approx;
        if (const auto at = line.find(U'≈'); at != std::u32string::npos) {
            body = line.substr(0, at);
            approx = line.substr(at + 1);
        }
        std::vector<std::u32string> parts = split(body, U"=");
        std::vector<std::u32string> labels;
        // Leading labels become names to bind, but the last part always stays as the value: in
        // "X1=X2" the label is X1, and X2 is evaluated as an expression.
        while (parts.size() > 1 && isLabel(parts.front()) && !m_names.count(parts.front())) {
            labels.push_back(parts.front());
            parts.erase(parts.begin());
        }
        // A root named again: X1 of a formula line, then its own line.
        while (parts.size() > 1 && isLabel(parts.front())) {
            labels.push_back(parts.front());
            parts.erase(parts.begin());
        }
        // "X1≈1.5" has no expression at all. The parts are emptied, and the value is looked up
        // below from what earlier lines bound.
        if (labels.empty() && parts.size() == 1 && isLabel(parts.front()) && !approx.empty()) {
            labels.push_back(parts.front());
            parts.clear();
        }
        if (labels.empty()) return fail("no name");
        const bool plusMinus = body.find(U'±') != std::u32string::npos;
        // A line with "±" is worked through twice, once for each sign, and every "±" in it takes
        // the same sign within a pass.
        for (int sign : plusMinus ? std::vector{1, -1} : std::vector{1}) {
            std::optional<Value> value;
            for (const std::u32string& part : parts) {
                const Value v = evaluate(part, m_names, sign);
                if (!value)
                    value = v;
                else if (!same(*value, v))
                    fail("differs: " + QString::fromStdU32String(part));
            }
            for (const std::u32string& label : labels)
                for (const std::u32string& name : namesOf(label, plusMinus, sign)) {
                    const auto it = m_names.find(name);
                    if (!value && it == m_names.end() && (name == U"X1" || name == U"X2") &&
                        m_names.count(U"X+")) {
                        // A root without a form: the formula's root its value rounds from.
                        const Value& plus = m_names[U"X+"];
                        // If the upper root does not round to the shown text, the lower one is
                        // taken unseen; the test against the ≈ text at the end of the pass then
                        // decides whether it fits.
                        value = roundsTo(plus.z, approx) ? plus : m_names[U"X-"];
                    }
                    if (!value) {
                        if (it == m_names.end())
                            return fail("no value for " + QString::fromStdU32String(name));
                        value = it->second;
                    } else if (it != m_names.end() && !same(*value, it->second)) {
                        fail("differs from " + QString::fromStdU32String(name) + " before");
                    }
                    // Bound even after a mismatch was reported, so later lines are judged against
                    // the most recent value.
                    m_names[name] = *value;
                    if ((name == U"X1" || name == U"X2") && m_names.count(U"X+")) {
                        const Value& v = *value;
                        const auto root = [&](const char32_t* n) { return m_names[n]; };
                        if (!same(v, root(U"X+")) && !same(v, root(U"X-")))
                            fail("is neither root of the formula");
                    }
                }
            // The value is set by now: there is at least one label, each gives one name, and a
            // name without a value has already returned.
            if (!approx.empty() && !roundsTo(value->z, approx))
                fail("is not ≈ " + QString::fromStdU32String(approx));
        }
    }

    // The names a label binds: "X" with ± is X1 and X2, "Y1,2" Y1 and Y2, "X2,3" X2 and X3.
    static std::vector<std::u32string> namesOf(const std::u32string& label, bool plusMinus, int sign) {
        const auto comma = label.find(U',');
        if (comma != std::u32string::npos) {
            // For "X2,3" the stem is "X"; the plus pass binds X2 and the minus pass X3.
            const std::u32string stem = label.substr(0, comma - 1);
            return {stem + (sign > 0 ? label.substr(comma - 1, 1) : label.substr(comma + 1))};
        }
        // The quadratic's two roots, in either order: the fields put a complex pair's positive imaginary part
        // first, whatever the sign of 2a.
        if (plusMinus && label == U"X") return {sign > 0 ? U"X+" : U"X-"};
        // Both passes of a "±" line bind the same name here, so the second one reports a
        // difference unless the two values agree.
        return {label};
    }

    // Carries values from line to line, which makes the order of the lines matter. The formula's
    // two roots are kept as "X+" and "X-", names that no expression can refer to, because the
    // reader ends a name before a sign.
    Names m_names;
    // The equation's text without its heading. It must be set before the line of coefficients,
    // which checks it.
    std::u32string m_equation;
    QString m_line;
    QStringList m_failures;
};

} // namespace

QStringList checkWorking(const QString& working) {
    // Each call gets a new Checker, so names and failures of one working do not carry over to the
    // next.
    return Checker().check(working);
}

} // namespace calvenor::test
