// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicforms.hpp"

#include "exact/squarefree.hpp"

#include <algorithm>

namespace calvenor {

namespace mp = boost::multiprecision;

namespace {

// Builds exact radical or trigonometric expressions for a cubic's roots and hands them on only
// after their digits agree with the certified roots. shengjinForms picks radicalForms or trigForms
// by the case; both compute in integers, take square or cube factors out of the radicands and
// reduce by a gcd. proveClosedForms evaluates each expression, compares it with the root at two
// digit counts and passes the survivors to proveForm. Whether each factor split was proven travels
// with the form.
BigInt absolute(const BigInt& x) {
    return mp::abs(x);
}

// A sum constant + Σ coefficient·∛radicand being built: like radicands merged, zero terms dropped.
struct Combination {
    BigInt constant;
    std::vector<RadicalSum::Term> terms;

    void add(const BigInt& c, const CubeRadicand& r) {
        auto it = std::find_if(terms.begin(), terms.end(), [&](const auto& t) { return t.radicand == r; });
        if (it == terms.end())
            terms.push_back({c, r});
        else
            it->coefficient += c;
        // Cancelled terms have to go, because radicalForms reads an empty list as "no cube root
        // left".
        std::erase_if(terms, [](const auto& t) { return t.coefficient == 0; });
    }
    // this + k·other
    Combination plus(const BigInt& k, const Combination& other) const {
        // Works on a copy, so t1 and t2 can serve for both the sum and the difference.
        Combination out = *this;
        out.constant += k * other.constant;
        for (const auto& t : other.terms)
            out.add(k * t.coefficient, t.radicand);
        return out;
    }
};

// The combination over den (den != 0), in lowest terms with den > 0.
RadicalSum over(Combination c, BigInt den, bool rootThree = false) {
    if (den < 0) {
        den = -den;
        c.constant = -c.constant;
        for (auto& t : c.terms)
            t.coefficient = -t.coefficient;
    }
    // den is not zero, so g is at least 1 and the divisions are defined. Constant −6, coefficient
    // 3 and den 12 give g = 3, hence −2, 1 and 4.
    BigInt g = mp::gcd(absolute(c.constant), den);
    for (const auto& t : c.terms)
        g = mp::gcd(g, absolute(t.coefficient));
    if (g > 1) {
        c.constant /= g;
        den /= g;
        for (auto& t : c.terms)
            t.coefficient /= g;
    }
    return {std::move(c.constant), std::move(c.terms), std::move(den), rootThree};
}

// 2·∛(W/8) = ∛W for the integer W, W = sign·f³·r with r cube-free: f·∛r, or the integer f for r = 1.
Combination cubeRootOf(const BigInt& W, bool& proven) {
    Combination out;
    if (W == 0) return out;
    // W = −54 = −27·2 gives f = −3 and radicand 2, that is −3·∛2; W = 64 leaves only the constant
    // 4.
    const SquareFreeSplit split = splitCubeFree(absolute(W));
    proven = proven && split.proven;
    const BigInt f = W < 0 ? BigInt(-split.root) : split.root;
    if (split.radicand == 1)
        out.constant = f;
    else
        out.add(f, CubeRadicand{split.radicand, 0, 1});
    return out;
}

std::array<std::optional<CubicForm>, 3> radicalForms(const Polynomial& p, const CubicCases& cases) {
    const BigInt &a = p[0], &b = p[1];
    const BigInt P = 2 * cases.A * b - 3 * a * cases.B;
    if (P == 0) return {}; // −b/(3a) is a root
    const SquareFreeSplit root = splitSquareFree(cases.delta);
    bool proven = root.proven;
    const BigInt &k = root.root, &m = root.radicand;
    // t1 = 2∛Y1 and t2 = 2∛Y2, Y1,2 = (P ± 3a·k√m)/2.
    Combination t1, t2;
    // 2∛Y = ∛(8Y), which keeps the halves in Y out of the radicand. For x³ − 2, P = −54 and k =
    // 18: t1 = 0 and t2 = ∛(−432) = −6∛2, so X1 reduces to ∛2.
    if (m == 1) {
        t1 = cubeRootOf(4 * (P + 3 * a * k), proven);
        t2 = cubeRootOf(4 * (P - 3 * a * k), proven);
    } else {
        // ∛(U ± V√m) = f·∛(U' ± V'√m) = f·σ·∛(u ± τ·v√m), with u = |U'| and τ the sign of σ·V'.
        const BigInt U = 4 * P, V = 12 * a * k;
        // The gcd is not zero since P ≠ 0, and the cube taken out of it divides both U and V, so u
        // and v stay integers.
        const SquareFreeSplit content = splitCubeFree(mp::gcd(absolute(U), absolute(V)));
        proven = proven && content.proven;
        const BigInt cube = content.root * content.root * content.root;
        const BigInt u = U / cube, v = V / cube;
        // sigma is ±1 because u ≠ 0. With U' = −2 and V' = 1, −2 + √m = −(2 − √m): sigma and tau
        // are both −1, and t1 takes the minus radicand.
        const int sigma = u.sign(), tau = sigma * v.sign();
        const CubeRadicand plus{absolute(u), absolute(v), m}, minus{absolute(u), -absolute(v), m};
        const BigInt f = sigma * content.root;
        t1.add(f, tau > 0 ? plus : minus);
        t2.add(f, tau > 0 ? minus : plus);
    }
    const Combination sum = t1.plus(1, t2), difference = t1.plus(-1, t2);
    // Without a cube root in the sum X1 would be rational, and with a zero difference the pair
    // would be real; neither case gets a form here.
    if (sum.terms.empty() || (difference.terms.empty() && difference.constant == 0)) return {};

    // X1 = (−2b − t1 − t2)/(6a); the pair (−4b + t1 + t2)/(12a) ± √3(t1 − t2)/(12a)·i.
    const RadicalSum x1 = over(Combination{-2 * b, {}}.plus(-1, sum), 6 * a);
    const RadicalSum re = over(Combination{-4 * b, {}}.plus(1, sum), 12 * a);
    const RadicalSum im = over(difference, 12 * a, true);
    return {CubicForm{RadicalForm{x1, {}, 0, proven}}, CubicForm{RadicalForm{re, im, 1, proven}},
            CubicForm{RadicalForm{re, im, -1, proven}}};
}

std::array<std::optional<CubicForm>, 3> trigForms(const Polynomial& p, const CubicCases& cases) {
    const BigInt &a = p[0], &b = p[1];
    if (cases.A <= 0) return {};
    const BigInt P = 2 * cases.A * b - 3 * a * cases.B;
    if (P == 0) return {};
    // √A = k√m, T = P/(2A√A) = P√m/(2k³m²).
    const SquareFreeSplit root = splitSquareFree(cases.A);
    const BigInt &k = root.root, &m = root.radicand;
    // 2A√A = 2k³·m√m, and multiplying above and below by √m moves the root into the numerator. A =
    // 12 has k = 2 and m = 3, so T = P√3/144.
    const BigInt k3 = k * k * k;
    const Surd T = m == 1 ? surdOf(Rational(P, 2 * k3)) : normalisedSurd(0, P, m, 2 * k3 * m * m, root.proven);

    // θ/π for the special values of T.
    std::optional<Rational> theta;
    // Matches ±1/2 (p = ±1 over 2) and ±√r/2 (p = 0, q = ±1 over 2); other values of T keep the
    // arccos form.
    const bool half = T.s == 2 && mp::abs(T.rational() ? T.p : T.q) == 1 && (T.rational() || T.p == 0);
    if (half && T.rational()) theta = T.p > 0 ? Rational(1, 3) : Rational(2, 3);
    if (half && !T.rational() && T.r == 3) theta = T.q > 0 ? Rational(1, 6) : Rational(5, 6);
    if (half && !T.rational() && T.r == 2) return {}; // θ = π/4 or 3π/4: a rational root

    std::array<std::optional<CubicForm>, 3> out;
    for (int branch = 0; branch < 3; ++branch) {
        CosineAngle angle{std::nullopt, T, branch};
        BigInt coefficient = -2 * k;
        if (theta) {
            // φ/π = (θ/π)/3, (θ/π + 2)/3, (2 − θ/π)/3, folded into [0, 1/2].
            const BigInt &n = theta->num, &d = theta->den;
            const BigInt num = branch == 0 ? n : branch == 1 ? BigInt(n + 2 * d) : BigInt(2 * d - n);
            BigInt phiNum = num, phiDen = 3 * d;
            // cos φ = −cos(π − φ), so folding flips the coefficient's sign. For x³ − 3x + 1, T =
            // 1/2 and θ/π = 1/3: the branches 1/9, 7/9, 5/9 become 1/9, 2/9, 4/9, the last two
            // with the sign changed.
            if (2 * phiNum > phiDen) {
                phiNum = phiDen - phiNum;
                coefficient = -coefficient;
            }
            const BigInt g = mp::gcd(phiNum, phiDen);
            angle.piMultiple = Rational(phiNum / g, phiDen / g);
        }
        BigInt constant = -b, den = 3 * a;
        if (den < 0) {
            constant = -constant;
            coefficient = -coefficient;
            den = -den;
        }
        // Only the rational factors are reduced; m and the angle stay as they are. In that example
        // 0, −6 and 3 become 0, −2 and 1.
        const BigInt g = mp::gcd(mp::gcd(absolute(constant), absolute(coefficient)), den);
        out[static_cast<std::size_t>(branch)] =
            TrigForm{constant / g, coefficient / g, m, std::move(angle), den / g, root.proven};
    }
    return out;
}

} // namespace

std::array<std::optional<CubicForm>, 3> shengjinForms(const Polynomial& p, const CubicCases& cases) {
    std::array<std::optional<CubicForm>, 3> out;
    // Both builders read p[0] and p[1] and divide by multiples of p[0].
    if (p.size() != 4 || p[0] == 0) return out;
    if (cases.kind == CubicCase::OneRealRoot) out = radicalForms(p, cases);
    if (cases.kind == CubicCase::ThreeRealRoots) out = trigForms(p, cases);
    // Length is judged root by root, so one overlong form does not cost the others theirs.
    for (auto& f : out)
        if (f && !withinFormLength(*f)) f.reset();
    return out;
}

void proveClosedForms(CubicSolution& solution) {
    const Polynomial& p = solution.polynomial;
    const auto forms = shengjinForms(p, solution.cases);
    for (std::size_t i = 0; i < 3; ++i) {
        RootValue& root = solution.roots[i];
        // The digit counts and the results of roundForm share their order: index 0 is what the
        // field shows, index 1 the precise count.
        if (!forms[i] || root.empty()) continue;
        // Evaluated independently of the root: decided at both digit counts, and the same numbers.
        const std::array<int, 2> digits{root.shownDigits(), preciseDigits};
        const std::optional<std::vector<RootDigits>> value = roundForm(*forms[i], digits);
        if (!value || !sameNumber((*value)[0], root.digits()) ||
            !sameNumber((*value)[1], root.refined(preciseDigits)))
            continue;
        // The lambda holds its own copy of the root, taken before proveForm receives it, so it
        // stays valid when the solution is copied or destroyed.
        proveForm(root, p,
                  exactNumber(*forms[i], [root](int n) { return root.refined(n); },
                              {{digits[0], (*value)[0]}, {digits[1], (*value)[1]}}));
    }
}

} // namespace calvenor
