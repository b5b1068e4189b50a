// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/radicalform.hpp"

#include "exact/isqrt.hpp"

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace calvenor {

namespace mp = boost::multiprecision;

// ---- Texts

namespace {

// Turns a root's closed form into text, decides exactly whether it solves a given cubic, and
// rounds its value to decimals. The text helpers build from the inside out, radicand to term to
// signed sum, and formText joins the real and imaginary parts. The root test works on integers
// modulo a cubic relation, so it needs no approximation. Rounding carries floating values together
// with error bounds and raises the precision until each requested rounding is decided. CubicNumber
// ties the three together behind one interface and keeps the roundings it has worked out.
std::string absText(const BigInt& x) {
    return BigInt(mp::abs(x)).str();
}

// A unit v loses its digit but keeps its sign: u = 2, v = -1, m = 3 gives "∛(2-√3)". The sign is
// written as the joining operator, so only the magnitude goes through absText.
std::string radicandText(const CubeRadicand& r) {
    if (r.v == 0) return "∛" + r.u.str();
    const std::string v = mp::abs(r.v) == 1 ? std::string() : absText(r.v);
    return "∛(" + r.u.str() + (r.v < 0 ? "-" : "+") + v + "√" + r.m.str() + ")";
}

// "2∛3", "∛(2+√3)" for a coefficient's magnitude and its radical.
std::string termText(const BigInt& magnitude, const std::string& radical) {
    return (magnitude == 1 ? std::string() : magnitude.str()) + radical;
}

// Signed terms joined: "-3+∛2-2∛4" (the first one's plus left out).
std::string joined(const std::vector<std::pair<int, std::string>>& terms) {
    std::string out;
    for (std::size_t i = 0; i < terms.size(); ++i)
        out += (terms[i].first < 0 ? "-" : i ? "+" : "") + terms[i].second;
    return out;
}

// With an integer part each term keeps its own coefficient; without one, a shared magnitude and a
// shared minus are drawn out in front. Coefficients 2 and -2 over 3 thus read "2(∛(…)-∛(…))/3".
std::string sumText(const RadicalSum& s) {
    std::vector<RadicalSum::Term> terms = s.terms;
    // Positive terms first where the signs are mixed, then ∛(u+v√m) before ∛(u-v√m).
    std::stable_sort(terms.begin(), terms.end(), [](const auto& x, const auto& y) {
        const int sx = x.coefficient.sign(), sy = y.coefficient.sign();
        return sx != sy ? sx > sy : x.radicand.v > y.radicand.v;
    });
    const std::string over = s.den == 1 ? std::string() : "/" + s.den.str();
    const std::string prefix = s.rootThree ? "√3" : "";
    std::vector<std::pair<int, std::string>> parts;
    if (s.constant != 0) {
        parts.emplace_back(s.constant.sign(), absText(s.constant));
        for (const auto& t : terms)
            parts.emplace_back(t.coefficient.sign(), termText(BigInt(mp::abs(t.coefficient)), radicandText(t.radicand)));
        const std::string inner = joined(parts);
        if (!s.rootThree) return s.den == 1 ? inner : "(" + inner + ")" + over;
        return prefix + "(" + inner + ")" + over;
    }
    // No integer part: a common coefficient (its sign included) stands in front.
    const BigInt common = terms.empty() ? BigInt(1) : BigInt(mp::abs(terms.front().coefficient));
    const bool equal = std::all_of(terms.begin(), terms.end(),
                                   [&](const auto& t) { return mp::abs(t.coefficient) == common; });
    const bool negative = std::all_of(terms.begin(), terms.end(), [](const auto& t) { return t.coefficient < 0; });
    const BigInt factor = equal ? common : BigInt(1);
    for (const auto& t : terms) {
        // Where every term is negative the minus already sits in `lead`, so the terms are written
        // as positive here; otherwise it would appear twice.
        const int sg = negative ? 1 : t.coefficient.sign();
        parts.emplace_back(sg, termText(BigInt(mp::abs(t.coefficient) / factor), radicandText(t.radicand)));
    }
    std::string inner = joined(parts);
    const std::string lead = (negative ? "-" : "") + (factor == 1 ? std::string() : factor.str()) + prefix;
    // Brackets are needed only when something outside applies to several terms: "∛2+∛3" and the
    // single term "3∛2/5" both go without.
    if (parts.size() > 1 && (!lead.empty() || !over.empty())) inner = "(" + inner + ")";
    return lead + inner + over;
}

std::string piText(const Rational& q) {
    return (q.num == 1 ? std::string() : q.num.str()) + "π" + (q.den == 1 ? std::string() : "/" + q.den.str());
}

std::string angleText(const CosineAngle& a) {
    if (a.piMultiple) return piText(*a.piMultiple);
    const std::string theta = "arccos(" + exactFormText(a.cosine) + ")";
    switch (a.branch) {
    case 0:
        return theta + "/3";
    case 1:
        return "(" + theta + "+2π)/3";
    default:
        return "(2π-" + theta + ")/3";
    }
}

std::string trigText(const TrigForm& f) {
    const std::string cosine = "cos(" + angleText(f.angle) + ")";
    // The dot separates √radicand from the cosine; with radicand 1 the coefficient stands directly
    // before it, as in "2cos(π/9)".
    const std::string term =
        termText(BigInt(mp::abs(f.coefficient)), f.radicand == 1 ? cosine : "√" + f.radicand.str() + "·" + cosine);
    const std::string over = f.den == 1 ? std::string() : "/" + f.den.str();
    const std::string sign = f.coefficient < 0 ? "-" : "";
    if (f.constant == 0) return sign + term + over;
    const std::string inner = f.constant.str() + (f.coefficient < 0 ? "-" : "+") + term;
    return f.den == 1 ? inner : "(" + inner + ")" + over;
}

} // namespace

std::string formText(const CubicForm& form) {
    if (const auto* t = std::get_if<TrigForm>(&form)) return trigText(*t);
    const RadicalForm& f = std::get<RadicalForm>(form);
    if (f.imSign == 0) return sumText(f.re);
    return sumText(f.re) + (f.imSign > 0 ? "+" : "-") + sumText(f.im) + "i";
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "√3" is 4 bytes long but
// has length 2.
std::size_t textLength(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

namespace {

// A lower bound of the digits of x: ⌊log10 2^msb⌋ + 1.
std::size_t digitsAtLeast(const BigInt& x) {
    // msb needs a non-zero argument, hence the case for 0. For 1000 the top bit is 9 and 9·log10 2
    // ≈ 2.7, giving 3 against the true 4: falling short is allowed, while overshooting would
    // reject a form that fits.
    return x == 0 ? 1 : static_cast<std::size_t>(static_cast<double>(mp::msb(mp::abs(x))) * log10Of2) + 1;
}

std::size_t longestInteger(const RadicalSum& s) {
    std::size_t n = std::max(digitsAtLeast(s.constant), digitsAtLeast(s.den));
    for (const auto& t : s.terms)
        n = std::max({n, digitsAtLeast(t.coefficient), digitsAtLeast(t.radicand.u), digitsAtLeast(t.radicand.v),
                      digitsAtLeast(t.radicand.m)});
    return n;
}

} // namespace

bool withinFormLength(const CubicForm& form) {
    std::size_t longest = 0;
    if (const auto* t = std::get_if<TrigForm>(&form)) {
        const Surd& c = t->angle.cosine;
        longest = std::max({digitsAtLeast(t->constant), digitsAtLeast(t->coefficient), digitsAtLeast(t->radicand),
                            digitsAtLeast(t->den), digitsAtLeast(c.p), digitsAtLeast(c.q), digitsAtLeast(c.s)});
    } else {
        const RadicalForm& f = std::get<RadicalForm>(form);
        longest = std::max(longestInteger(f.re), longestInteger(f.im));
    }
    // The integer test comes first so that a huge form is dropped before its decimal strings are
    // built. A form that passes is still measured in full, since several shorter integers can add
    // up to too long a text.
    return longest <= maxFormLength && textLength(formText(form)) <= maxFormLength;
}

// ---- The exact root test

namespace {

// x + y·√m in Z[√m] (for m = 1 the value is x + y).
struct K {
    BigInt x, y;
};

// Z[√m][g]/(g³ − r0 − r1·g − r2·g²), r0, r1, r2 in Z[√m]: elements a0 + a1·g + a2·g². Everything here is
// an integer, denominators cleared by the callers, so that nothing is reduced on the way.
class Algebra {
public:
    using E = std::array<K, 3>;

    Algebra(BigInt m, std::array<K, 3> relation)
        : m_m(std::move(m))
        , m_relation(std::move(relation)) {}

    // Follows from (√m)² = m. With m = 1 the split between x and y is arbitrary, yet the sum x + y
    // still multiplies correctly.
    K mul(const K& a, const K& b) const { return {a.x * b.x + a.y * b.y * m_m, a.x * b.y + a.y * b.x}; }
    static K add(const K& a, const K& b) { return {a.x + b.x, a.y + b.y}; }

    // Multiplies as polynomials in g, which reaches g⁴, then folds the two top powers back into
    // the lower three. Folding w[4] adds to w[3], so w[3] can be folded only after it.
    E mul(const E& a, const E& b) const {
        std::array<K, 5> w{};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                w[i + j] = add(w[i + j], mul(a[i], b[j]));
        // g^4 = g·g³ and g³ by the relation, highest first.
        for (std::size_t k = 4; k >= 3; --k)
            for (std::size_t i = 0; i < 3; ++i)
                w[k - 3 + i] = add(w[k - 3 + i], mul(w[k], m_relation[i]));
        return {w[0], w[1], w[2]};
    }
    static E add(const E& a, const E& b) { return {add(a[0], b[0]), add(a[1], b[1]), add(a[2], b[2])}; }
    static E scalar(const K& k) { return {k, K{}, K{}}; }
    E scale(const E& a, const K& k) const { return {mul(a[0], k), mul(a[1], k), mul(a[2], k)}; }

    // den^degree · p(n/den), Horner's rule: zero exactly when p(n/den) is.
    E evaluate(const Polynomial& p, const E& n, const E& den) const {
        // Coefficients run from the highest power down. For p = {1, 0, -2} `out` goes from 1 to n
        // to n² - 2·den², so `power` has to be advanced before the next coefficient is added.
        E out = scalar(K{p.front(), 0}), power = scalar(K{1, 0});
        for (std::size_t i = 1; i < p.size(); ++i) {
            power = mul(power, den);
            out = add(mul(out, n), mul(scalar(K{p[i], 0}), power));
        }
        return out;
    }
    // For m = 1 an element such as 3 - 3·√1 is zero though neither component is, hence the sum.
    // For square-free m >= 2, √m is irrational and both components have to vanish.
    bool zero(const E& a) const {
        return std::all_of(a.begin(), a.end(),
                           [&](const K& k) { return m_m == 1 ? k.x + k.y == 0 : k.x == 0 && k.y == 0; });
    }

private:
    BigInt m_m;
    std::array<K, 3> m_relation;
};

K radicandValue(const CubeRadicand& r) {
    return {r.u, r.v};
}

// The sums of a radical form, each times R·den in the algebra of its first cube root g (g³ = R): a
// second radicand R' gives ∛R' = w·g²/R with w = ∛(R·R') an integer.
struct RadicalAlgebra {
    // Empty when the radicands do not fit one such algebra; the root test then returns false.
    std::optional<Algebra> algebra;
    // R·den·sum, and R·den.
    std::vector<std::pair<Algebra::E, Algebra::E>> sums;
};

// Collects the distinct radicands of all sums first, so that a real and an imaginary part share
// one g and their elements can be combined. The entries of `sums` follow the order of the
// argument. A sum's rootThree flag is not applied here; the caller has to account for it.
RadicalAlgebra radicalAlgebra(const std::vector<const RadicalSum*>& sums) {
    RadicalAlgebra out;
    std::vector<CubeRadicand> radicands;
    BigInt m = 1;
    for (const RadicalSum* s : sums)
        for (const auto& t : s->terms) {
            if (std::find(radicands.begin(), radicands.end(), t.radicand) == radicands.end())
                radicands.push_back(t.radicand);
            if (t.radicand.m != 1) m = t.radicand.m;
        }
    // Without a cube root there is no g to build on, and only one further radicand can be
    // expressed through the first.
    if (radicands.empty() || radicands.size() > 2) return out;
    if (std::any_of(radicands.begin(), radicands.end(), [&](const auto& r) { return r.m != 1 && r.m != m; }))
        return out;
    const K first = radicandValue(radicands[0]);
    out.algebra.emplace(m, std::array<K, 3>{first, K{}, K{}});
    const Algebra& alg = *out.algebra;
    // R·∛radicand for each radicand.
    std::vector<Algebra::E> scaled{{K{}, first, K{}}};
    if (radicands.size() == 2) {
        // The second cube root is expressible only if R·R' is the cube of an integer, so a
        // leftover √m component rules it out. For 2+√3 and 2-√3 the product is 4 - 3 = 1, so w = 1
        // and ∛(2-√3) = g²/(2+√3).
        const K product = alg.mul(first, radicandValue(radicands[1]));
        BigInt w;
        if ((m != 1 && product.y != 0) || !isCube(m == 1 ? BigInt(product.x + product.y) : product.x, &w)) {
            out.algebra.reset();
            return out;
        }
        // R·∛R' = w·g²: the factor R cancels the division, which is why the whole sum is carried
        // multiplied by it.
        scaled.push_back({K{}, K{}, K{w, 0}});
    }
    for (const RadicalSum* s : sums) {
        Algebra::E e = Algebra::scalar(alg.mul(K{s->constant, 0}, first));
        for (const auto& t : s->terms) {
            const std::size_t i = static_cast<std::size_t>(
                std::find(radicands.begin(), radicands.end(), t.radicand) - radicands.begin());
            e = Algebra::add(e, alg.scale(scaled[i], K{t.coefficient, 0}));
        }
        // Both halves of the pair carry the factor R, so their quotient is the plain sum while
        // every component stays an integer.
        out.sums.emplace_back(e, Algebra::scalar(alg.mul(K{s->den, 0}, first)));
    }
    return out;
}

// In the non-real case the sign of the imaginary part plays no role: a cubic with real
// coefficients has both conjugates as roots or neither. A form outside the shapes handled here
// gives false, which means undecided rather than disproved.
bool radicalIsRootOf(const Polynomial& p, const RadicalForm& f) {
    if (p.size() != 4 || p[0] == 0) return false;
    if (f.imSign == 0) {
        if (f.re.rootThree) return false;
        const RadicalAlgebra r = radicalAlgebra({&f.re});
        return r.algebra && r.algebra->zero(r.algebra->evaluate(p, r.sums[0].first, r.sums[0].second));
    }
    // re ± im·i with im = √3·S real: the roots of p's quotient by x − r, where r = −b/a − 2·re, exactly
    // when p(r) = 0 and re² + im² = r² + (b/a)·r + c/a. With re = Nr/Lr, S = Ns/Ls and r = N/M for
    // N = −b·Lr − 2a·Nr, M = a·Lr, the second is a³·Ls²·Nr² + 3a·M²·Ns² = a·Ls²·N² + b·Ls²·N·M + c·Ls²·M².
    if (f.re.rootThree || !f.im.rootThree) return false;
    // Both parts go into one call because the equations below mix them, which makes sense only
    // over the same g.
    const RadicalAlgebra r = radicalAlgebra({&f.re, &f.im});
    if (!r.algebra) return false;
    const Algebra& alg = *r.algebra;
    const auto& [nr, lr] = r.sums[0];
    const auto& [ns, ls] = r.sums[1];
    const BigInt &a = p[0], &b = p[1], &c = p[2];
    const Algebra::E n = Algebra::add(alg.scale(lr, K{-b, 0}), alg.scale(nr, K{-2 * a, 0}));
    const Algebra::E m = alg.scale(lr, K{a, 0});
    // Take x³ - 2 with re = -∛2/2 and S = ∛2/2: r = 0 - 2·re = ∛2, so p(r) = 0 holds, and the
    // second condition reads re² + 3·S² = ∛4/4 + 3·∛4/4 = ∛4 = r².
    if (!alg.zero(alg.evaluate(p, n, m))) return false;
    const Algebra::E ls2 = alg.mul(ls, ls), m2 = alg.mul(m, m);
    const Algebra::E lhs = Algebra::add(alg.scale(alg.mul(ls2, alg.mul(nr, nr)), K{a * a * a, 0}),
                                        alg.scale(alg.mul(m2, alg.mul(ns, ns)), K{3 * a, 0}));
    const Algebra::E rhs = alg.mul(ls2, Algebra::add(Algebra::add(alg.scale(alg.mul(n, n), K{a, 0}),
                                                                  alg.scale(alg.mul(n, m), K{b, 0})),
                                                     alg.scale(m2, K{c, 0})));
    return alg.zero(Algebra::add(lhs, alg.scale(rhs, K{-1, 0})));
}

// 2·cos(nπ/d) for d dividing 6, as x + y·√3.
std::optional<K> twiceCosOfRationalPi(BigInt n, BigInt d) {
    // Lowest terms are needed before d is tested: 3/9 passes only as 1/3, which is 2 sixths and
    // picks the entry {1, 0}, that is 2·cos(π/3) = 1.
    const BigInt g = mp::gcd(BigInt(mp::abs(n)), d);
    n /= g;
    d /= g;
    if (6 % d != 0) return std::nullopt;
    n = (n * (6 / d)) % 12; // in sixths of π, mod 2π
    // The remainder keeps the sign of n, so -1 has to become 11 before it can serve as an index.
    if (n < 0) n += 12;
    static const std::array<std::array<int, 2>, 12> table{
        {{2, 0}, {0, 1}, {1, 0}, {0, 0}, {-1, 0}, {0, -1}, {-2, 0}, {0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}};
    const auto& [x, y] = table[n.convert_to<std::size_t>()];
    return K{x, y};
}

// Works from cos 3φ rather than φ, so the branch is not consulted: 3φ is θ, θ + 2π or 2π - θ, and
// all three have the same cosine. A zero therefore holds for the value of each branch.
bool trigIsRootOf(const Polynomial& p, const TrigForm& f) {
    if (p.size() != 4 || p[0] == 0) return false;
    // cos 3φ = (P + Q·√radicand)/s.
    K triple;
    BigInt s;
    if (f.angle.piMultiple) {
        const auto c = twiceCosOfRationalPi(3 * f.angle.piMultiple->num, f.angle.piMultiple->den);
        // The algebra knows a single square root, √radicand, so a √3 in cos 3φ can be represented
        // only when the radicand is 3. The surd case below has the same limit.
        if (!c || (c->y != 0 && f.radicand != 3)) return false;
        triple = *c;
        s = 2;
    } else {
        const Surd& t = f.angle.cosine;
        if (!t.rational() && t.r != f.radicand) return false;
        triple = {t.p, t.q};
        s = t.s;
    }
    // e = 2s·cos φ: 4·cos³φ − 3·cos φ = cos 3φ gives e³ = 3s²·e + 2s²·(P + Q√radicand); and
    // x = (n + k√radicand·cos φ)/den = (2s·n + k√radicand·e)/(2s·den).
    const BigInt s2 = s * s;
    // For -2cos(π/9), cos 3φ = 1/2 gives P = 1, Q = 0 and s = 2, so the relation is e³ = 12·e + 8
    // and x = -2·e/4.
    const Algebra alg(f.radicand, {K{2 * s2 * triple.x, 2 * s2 * triple.y}, K{3 * s2, 0}, K{}});
    const K coefficient = f.radicand == 1 ? K{f.coefficient, 0} : K{0, f.coefficient};
    const Algebra::E x{K{2 * s * f.constant, 0}, coefficient, K{}};
    return alg.zero(alg.evaluate(p, x, Algebra::scalar(K{2 * s * f.den, 0})));
}

} // namespace

bool isRootOf(const Polynomial& p, const CubicForm& form) {
    if (const auto* t = std::get_if<TrigForm>(&form)) return trigIsRootOf(p, *t);
    return radicalIsRootOf(p, std::get<RadicalForm>(form));
}

// ---- Evaluation and rounding

namespace {

// With expression templates off each operation returns the number type itself, so `auto` and the
// Est templates deduce F and not an intermediate expression.
template <unsigned Bits>
using Float = mp::number<mp::cpp_bin_float<Bits, mp::digit_base_2, void, int>, mp::et_off>;

// A value and a bound on its absolute error, carried through each operation to first order.
template <class F> struct Est {
    F v;
    F e;
};

// 2^(4 - digits), so 2^-252 at 256 bits: 16 times the largest relative error of one correctly
// rounded operation, which leaves room for the rounding of the bounds themselves.
template <class F> F unit() {
    return mp::ldexp(F(1), 4 - static_cast<int>(std::numeric_limits<F>::digits));
}

// An integer with more bits than F holds is rounded on conversion, so even this value starts with
// an error.
template <class F> Est<F> exactly(const BigInt& x) {
    F v(x);
    return {v, mp::abs(v) * unit<F>()};
}

template <class F> Est<F> operator+(const Est<F>& x, const Est<F>& y) {
    const F v = x.v + y.v;
    return {v, x.e + y.e + mp::abs(v) * unit<F>()};
}

template <class F> Est<F> operator*(const Est<F>& x, const Est<F>& y) {
    const F v = x.v * y.v;
    return {v, mp::abs(x.v) * y.e + mp::abs(y.v) * x.e + x.e * y.e + mp::abs(v) * unit<F>()};
}

// The factor 2 covers two roundings, the conversion of d and the division. d must not be zero.
template <class F> Est<F> divided(const Est<F>& x, const BigInt& d) {
    const F fd(d);
    const F v = x.v / fd;
    return {v, x.e / mp::abs(fd) + 2 * mp::abs(v) * unit<F>()};
}

// n must not be negative. The result is never empty, which is why callers dereference it without a
// test.
template <class F> std::optional<Est<F>> squareRoot(const BigInt& n) {
    const F v = mp::sqrt(F(n));
    return Est<F>{v, 2 * v * unit<F>()};
}

// The real cube root; nullopt when the sign of x is not known.
template <class F> std::optional<Est<F>> cubeRoot(const Est<F>& x) {
    const F a = mp::abs(x.v);
    // Beyond twice its error the true x keeps its sign and more than half its magnitude. The slope
    // there is at most 2^(2/3) ≈ 1.6 times the slope at `a`, which the factor 2 below covers.
    if (a <= 2 * x.e) return std::nullopt;
    const F r = mp::cbrt(a);
    // |d∛x/dx| = 1/(3·x^(2/3)), at most twice that within the error.
    const F e = 2 * x.e / (3 * r * r) + 2 * r * unit<F>();
    return Est<F>{x.v < 0 ? F(-r) : r, e};
}

template <class F> std::optional<Est<F>> radicandValue(const CubeRadicand& r) {
    Est<F> x = exactly<F>(r.u);
    if (r.v != 0) {
        const auto root = squareRoot<F>(r.m);
        // With opposite signs the two parts can nearly cancel: the value shrinks but its error
        // does not, and cubeRoot then refuses it until a higher precision tells it from zero.
        x = x + exactly<F>(r.v) * *root;
    }
    return cubeRoot(x);
}

template <class F> std::optional<Est<F>> sumValue(const RadicalSum& s) {
    Est<F> x = exactly<F>(s.constant);
    for (const auto& t : s.terms) {
        const auto r = radicandValue<F>(t.radicand);
        if (!r) return std::nullopt;
        x = x + exactly<F>(t.coefficient) * *r;
    }
    if (s.rootThree) x = x * *squareRoot<F>(3);
    return divided(x, s.den);
}

template <class F> std::optional<Est<F>> trigValue(const TrigForm& f) {
    const F pi = mp::ldexp(mp::atan(F(1)), 2);
    Est<F> phi;
    if (f.angle.piMultiple) {
        phi = divided(exactly<F>(f.angle.piMultiple->num) * Est<F>{pi, pi * unit<F>()}, f.angle.piMultiple->den);
    } else {
        const Surd& t = f.angle.cosine;
        Est<F> c = exactly<F>(t.p);
        if (!t.rational()) c = c + exactly<F>(t.q) * *squareRoot<F>(t.r);
        c = divided(c, t.s);
        // arccos is infinitely steep at ±1, so a cosine too close to either for its own error
        // yields no usable bound at this precision.
        const F gap = 1 - c.v * c.v;
        if (gap <= 4 * c.e) return std::nullopt;
        const F theta = mp::acos(c.v);
        // |d arccos/dx| = 1/√(1 − x²), at most twice that within the error.
        const Est<F> th{theta, 2 * c.e / mp::sqrt(gap) + 2 * theta * unit<F>()};
        const Est<F> twoPi{2 * pi, 2 * pi * unit<F>()};
        const Est<F> minusOne = exactly<F>(-1);
        const Est<F> sum = f.angle.branch == 0 ? th : f.angle.branch == 1 ? th + twoPi : twoPi + minusOne * th;
        phi = divided(sum, 3);
    }
    // The slope of cos is at most 1 in magnitude, so the error of φ passes through without
    // growing, and |cos| <= 1 lets the added rounding term be absolute.
    const Est<F> cosine{mp::cos(phi.v), phi.e + 2 * unit<F>()};
    Est<F> x = exactly<F>(f.coefficient) * cosine;
    if (f.radicand != 1) x = x * *squareRoot<F>(f.radicand);
    return divided(exactly<F>(f.constant) + x, f.den);
}

// x rounded to `digits` significant digits when its error bound decides it.
template <class F> std::optional<Decimal> rounded(const Est<F>& x, int digits) {
    const F a = mp::abs(x.v);
    // Written as a negated comparison so that a NaN fails as well, along with zero, which has no
    // leading digit.
    if (!(a > 4 * x.e)) return std::nullopt;
    int e2 = 0;
    mp::frexp(a, &e2);
    // First guess of the decimal exponent, from a >= 2^(e2-1); the loop corrects it. For 12, e2 =
    // 4 and n starts at 0; at 3 digits 1200 is not below 1000, so n becomes 1 and the result is
    // 120·10^-1.
    long n = static_cast<long>(std::floor((e2 - 1) * log10Of2));
    const BigInt low = powerOfTen(digits - 1), high = low * 10;
    for (int tries = 0; tries < 4; ++tries) {
        const long shift = digits - 1 - n;
        const F scale(powerOfTen(std::abs(shift)));
        const F s = shift >= 0 ? a * scale : a / scale;
        const F err = (shift >= 0 ? x.e * scale : x.e / scale) + 8 * s * unit<F>();
        // Rounds both ends of the error interval. If they agree, every value between them rounds
        // to the same integer; if not, a rounding boundary lies inside and more precision is
        // needed.
        const BigInt lo = (s - err + F(0.5)).template convert_to<BigInt>();
        const BigInt hi = (s + err + F(0.5)).template convert_to<BigInt>();
        if (lo != hi) return std::nullopt;
        if (lo < low) {
            --n;
        } else if (lo >= high) {
            // A carry leads here too: 9.996 to 3 digits scales to 999.6 and rounds to 1000, and
            // the next pass gives 100·10^-1.
            ++n;
        } else {
            return Decimal{x.v < 0 ? BigInt(-lo) : lo, n - (digits - 1)};
        }
    }
    return std::nullopt;
}

// The form's value at F's precision, each of `digits` rounded where the error bound decides it: all of
// them or nothing.
template <class F> std::optional<std::vector<RootDigits>> roundedAt(const CubicForm& form, std::span<const int> digits) {
    std::vector<RootDigits> out;
    if (const auto* t = std::get_if<TrigForm>(&form)) {
        const auto x = trigValue<F>(*t);
        if (!x) return std::nullopt;
        for (int d : digits) {
            auto r = rounded(*x, d);
            if (!r) return std::nullopt;
            out.emplace_back(std::move(*r));
        }
        return out;
    }
    const RadicalForm& f = std::get<RadicalForm>(form);
    const auto re = sumValue<F>(f.re);
    if (!re) return std::nullopt;
    const auto im = f.imSign == 0 ? std::nullopt : sumValue<F>(f.im);
    // An empty `im` can mean no imaginary part or an undecided one; imSign tells them apart.
    if (f.imSign != 0 && !im) return std::nullopt;
    for (int d : digits) {
        auto r = rounded(*re, d);
        if (!r) return std::nullopt;
        if (f.imSign == 0) {
            out.emplace_back(std::move(*r));
            continue;
        }
        auto i = rounded(*im, d);
        // The form promises im > 0, so any other result is refused, and the sign is put on only
        // after this check.
        if (!i || i->mantissa <= 0) return std::nullopt;
        if (f.imSign < 0) i->mantissa = -i->mantissa;
        out.emplace_back(ComplexDecimal{std::move(*r), std::move(*i)});
    }
    return out;
}

} // namespace

// Starts with the cheapest precision and pays for more only while something is undecided. A part
// that is exactly zero stays undecided at all three, so the caller then gets nullopt.
std::optional<std::vector<RootDigits>> roundForm(const CubicForm& form, std::span<const int> digits) {
    if (auto r = roundedAt<Float<256>>(form, digits)) return r;
    if (auto r = roundedAt<Float<1024>>(form, digits)) return r;
    return roundedAt<Float<4096>>(form, digits);
}

namespace {

class CubicNumber : public ExactNumber {
public:
    CubicNumber(CubicForm form, std::function<RootDigits(int)> fallback, std::map<int, RootDigits> known)
        : m_form(std::move(form))
        , m_fallback(std::move(fallback))
        , m_rounded(std::move(known)) {}

    std::string text() const override { return formText(m_form); }
    // Answers from m_rounded, where the entries handed in as `known` count like computed ones. If
    // the form leaves even one of the three digit counts undecided, those not yet stored all come
    // from the fallback.
    RootDigits round(int digits) const override {
        auto it = m_rounded.find(digits);
        if (it == m_rounded.end()) {
            // The digits a proof asks for, from one evaluation.
            const std::array<int, 3> wanted{digits, significantDigits, preciseDigits};
            const std::optional<std::vector<RootDigits>> r = roundForm(m_form, wanted);
            // try_emplace leaves existing entries alone, so a known rounding is not replaced and a
            // repeated count, as when `digits` equals significantDigits, has no effect.
            for (std::size_t i = 0; i < wanted.size(); ++i)
                m_rounded.try_emplace(wanted[i], r ? (*r)[i] : m_fallback(wanted[i]));
            it = m_rounded.find(digits);
        }
        return it->second;
    }
    // The qualified name is needed: inside the class a plain isRootOf would find this member and
    // hide the free function.
    bool isRootOf(const Polynomial& p) const override { return calvenor::isRootOf(p, m_form); }
    bool simplified() const override {
        return std::visit([](const auto& f) { return f.simplified; }, m_form);
    }
    // Irrational (no rational root; the pair's parts are irrational too): never a decimal.
    bool equals(const RootDigits&) const override { return false; }

private:
    CubicForm m_form;
    std::function<RootDigits(int)> m_fallback;
    // Mutable because round is const yet fills it on demand.
    mutable std::map<int, RootDigits> m_rounded;
};

} // namespace

std::shared_ptr<const ExactNumber> exactNumber(CubicForm form, std::function<RootDigits(int)> fallback,
                                               std::map<int, RootDigits> known) {
    return std::make_shared<CubicNumber>(std::move(form), std::move(fallback), std::move(known));
}

} // namespace calvenor
