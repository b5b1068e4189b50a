// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicsteps.hpp"

#include "exact/squarefree.hpp"
#include "exact/stepwriting.hpp"

namespace calvenor {

namespace {

// Writes the solution of a cubic out as text, from the case analysis in the solution and the
// coefficients as typed. The arithmetic runs on the integer coefficients of the solved polynomial,
// and where a number depends on the typed scale, TypedScale brings it back before it is written.
// The last number passed along is the degree of the quantity in the coefficients: 1 for a to d, 2
// for A, B and C, 4 for Δ. One switch adds the lines of the case; cubeRoot serves the case with
// one real root, whose formula takes the cube roots of Y1 and Y2.
std::string cubeRoot(const Surd& y) {
    return "∛" + radicand(exactFormText(y));
}

} // namespace

std::string cubicSteps(const Equation& typed, const CubicSolution& solution) {
    const CubicCases& k = solution.cases;
    // The formulas below divide by a or 3a, so a zero a leaves no step to write.
    if (k.kind == CubicCase::LeadingZero) return {};
    const Polynomial& p = solution.polynomial;
    const TypedScale n(typed.coefficients, typed.scale, p);
    const std::string a = n.decimal(p[0], 1), b = n.decimal(p[1], 1), c = n.decimal(p[2], 1),
                      d = n.decimal(p[3], 1);
    const std::string A = n.decimal(k.A, 2), B = n.decimal(k.B, 2), C = n.decimal(k.C, 2);
    // Negated as a number and only then written, so b=-6 gives 6 and not a doubled minus sign.
    const std::string minusB = n.decimal(-p[1], 1), threeA = factor(n.decimal(3 * p[0], 1));
    const auto root = [&](std::size_t i) { return rootEnding(solution.roots[i]); };

    std::string out = "方程：" + polynomialWritten(typed.coefficients, typed.scale) + "=0\n";
    out += "a=" + a + "，b=" + b + "，c=" + c + "，d=" + d + "\n";
    out += "A=b²-3ac=" + base(b) + "²-3×" + factor(a) + "×" + factor(c) + "=" + A + "\n";
    out += "B=bc-9ad=" + factor(b) + "×" + factor(c) + "-9×" + factor(a) + "×" + factor(d) + "=" + B + "\n";
    out += "C=c²-3bd=" + base(c) + "²-3×" + factor(b) + "×" + factor(d) + "=" + C + "\n";
    out += "Δ=B²-4AC=" + base(B) + "²-4×" + factor(A) + "×" + factor(C) + "=" + n.decimal(k.delta, 4) + "\n";

    // Filled only by the cases whose formula lines end without a value; the triple and double
    // roots append the ending to the formula itself. Kept apart so that these lines come last,
    // after the factorisation.
    std::string roots;
    switch (k.kind) {
    case CubicCase::LeadingZero:
        return {};
    case CubicCase::TripleRoot:
        out += "A=B=0，公式一：方程有一个三重实根\n";
        out += "X1=X2=X3=-b/(3a)=" + minusB + "/" + threeA + root(0);
        break;
    case CubicCase::OneRealRoot: {
        out += "Δ>0，公式二：方程有一个实根和一对共轭虚根\n";
        const std::string rootDelta = n.root(k.delta, 4);
        out += "Y1,2=Ab+3a(-B±√Δ)/2=" + factor(A) + "×" + factor(b) + "+3×" + factor(a) + "×(" +
               n.decimal(-k.B, 2) + "±" + rootDelta + ")/2\n";
        // Y1,2 = (2Ab − 3aB ± 3a·√Δ)/2, of degree 3.
        const SquareFreeSplit split = splitSquareFree(k.delta);
        // X³-1=0 has A=0, B=9 and Δ=81=9²·1, so sum=-27 and radical=27. That gives
        // Y1=(-27+27)/2=0, Y2=(-27-27)/2=-27 and X1=(0-0+3)/3=1.
        const BigInt sum = 2 * k.A * p[1] - 3 * p[0] * k.B, radical = 3 * p[0] * split.root;
        const Surd y1 = n.surd(sum, radical, split.radicand, 2, 3, split.proven);
        const Surd y2 = n.surd(sum, -radical, split.radicand, 2, 3, split.proven);
        out += "Y1=" + exactFormText(y1) + "\n";
        out += "Y2=" + exactFormText(y2) + "\n";
        const std::string u = cubeRoot(y1), v = cubeRoot(y2);
        out += "X1=(-b-∛Y1-∛Y2)/(3a)=(" + minusB + "-" + u + "-" + v + ")/" + threeA + "\n";
        out += "X2,3=(-2b+∛Y1+∛Y2±√3(∛Y1-∛Y2)i)/(6a)=(" + n.decimal(-2 * p[1], 1) + "+" + u + "+" + v +
               "±√3(" + u + "-" + v + ")i)/" + factor(n.decimal(6 * p[0], 1));
        roots = "X1" + root(0) + "\nX2" + root(1) + "\nX3" + root(2);
        break;
    }
    case CubicCase::DoubleRoot: {
        out += "Δ=0，公式三：方程有三个实根，其中X2=X3是二重根\n";
        // A is not zero here: Δ=0 with A=0 would force B=0, which is the triple root. A and B have
        // the same degree, so the typed scale cancels in K. X³-4X²+5X-2=0 has A=1 and B=-2, so
        // K=-2, X1=4-2=2 and X2=X3=1.
        const Rational K(k.B, k.A);
        const std::string kText = fractionWritten(K);
        out += "K=B/A=" + B + "/" + factor(A) + "=" + kText + "\n";
        out += "X1=-b/a+K=" + minusB + "/" + factor(a) + term(kText) + root(0) + "\n";
        out += "X2=X3=-K/2=" + fractionWritten(-K) + "/2" + root(1);
        break;
    }
    case CubicCase::ThreeRealRoots: {
        out += "Δ<0，公式四：方程有三个不相等的实数根\n";
        // T = (2Ab − 3aB)/(2A·√A), of degree 0: with A = f²·r, T = (2Ab − 3aB)·√r/(2A·f·r).
        const SquareFreeSplit split = splitSquareFree(k.A);
        const BigInt sum = 2 * k.A * p[1] - 3 * p[0] * k.B;
        // X³-3X+1=0 has A=9 and B=-9, so f=3, r=1 and T=27/54=1/2. X³-4X+1=0 has A=12 and B=-9, so
        // f=2, r=3 and T=27√3/144=3√3/16.
        const Surd t =
            split.radicand == 1
                ? surdOf(Rational(sum, 2 * k.A * split.root))
                : normalisedSurd(0, sum, split.radicand, 2 * k.A * split.root * split.radicand, split.proven);
        const std::string rootA = n.root(k.A, 2);
        // 2√A is taken as √(4A), so the 2 is simplified together with the root. A quotient gets
        // brackets, or the cosine after it would read as part of the denominator.
        std::string twoRootA = n.root(4 * k.A, 2);
        if (twoRootA.find('/') != std::string::npos) twoRootA = "(" + twoRootA + ")";
        const std::string rootAFactor = rootA.find('/') != std::string::npos ? "(" + rootA + ")" : rootA;
        out += "T=(2Ab-3aB)/(2A√A)=(2×" + factor(A) + "×" + factor(b) + "-3×" + factor(a) + "×" + factor(B) +
               ")/(2×" + factor(A) + "×√" + radicand(A) + ")=" + exactFormText(t) + "\n";
        out += "θ=arccos T=arccos(" + exactFormText(t) + ")\n";
        out += "X1=(-b-2√A·cos(θ/3))/(3a)=(" + minusB + "-" + twoRootA + "·cos(θ/3))/" + threeA + "\n";
        out += "X2,3=(-b+√A·(cos(θ/3)±√3·sin(θ/3)))/(3a)=(" + minusB + "+" + rootAFactor +
               "·(cos(θ/3)±√3·sin(θ/3)))/" + threeA;
        roots = "X1" + root(0) + "\nX2" + root(1) + "\nX3" + root(2);
        break;
    }
    }
    if (solution.rationalRoot && solution.quotient) {
        // typed = content/10^scale · primitive = (v·X − u) · (content/10^scale · q).
        out += "\nX=" + fractionWritten(*solution.rationalRoot) + " 是有理根：" +
               polynomialWritten(typed.coefficients, typed.scale) + "=" +
               linearFactorWritten(*solution.rationalRoot) + "(" + n.polynomial(*solution.quotient) + ")";
    }
    if (!roots.empty()) out += "\n" + roots;
    return out;
}

} // namespace calvenor
