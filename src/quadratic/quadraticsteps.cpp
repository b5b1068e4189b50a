// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticsteps.hpp"

#include "exact/stepwriting.hpp"

namespace calvenor {

// Writes the working as text from numbers already found, solving nothing itself. The solution
// holds the primitive polynomial, so the TypedScale brings each value back to the scale of the
// typed equation before it is written.
std::string quadraticSteps(const Equation& typed, const QuadraticSolution& solution) {
    const QuadraticCase kind = solution.kind();
    // Past this point a is non-zero, which the divisions by 2a and 4a below rely on.
    if (kind == QuadraticCase::LeadingZero) return {};
    const Polynomial& p = solution.polynomial;
    const BigInt& discriminant = solution.cases.discriminant;
    const auto& roots = solution.roots;
    const TypedScale n(typed.coefficients, typed.scale, p);
    const std::string a = n.decimal(p[0], 1), b = n.decimal(p[1], 1), c = n.decimal(p[2], 1);
    const std::string minusB = n.decimal(-p[1], 1), twoA = factor(n.decimal(2 * p[0], 1));

    std::string out = "方程：" + polynomialWritten(typed.coefficients, typed.scale) + "=0\n";
    out += "a=" + a + "，b=" + b + "，c=" + c + "\n";
    // Δ is a product of two coefficients, hence degree 2: 0.5X²+1.5X+1 has the primitive part 1,
    // 3, 2 with Δ=1, which is 0.5²×1=0.25 in typed terms.
    out += "Δ=b²-4ac=" + base(b) + "²-4×" + factor(a) + "×" + factor(c) + "=" + n.decimal(discriminant, 2) +
           "\n";
    switch (kind) {
    case QuadraticCase::TwoRoots:
        out += "Δ>0，方程有两个不相等的实数根\n";
        break;
    case QuadraticCase::DoubleRoot:
        out += "Δ=0，方程有两个相等的实数根\n";
        break;
    default: // NoRealRoots
        out += "Δ<0，方程没有实数根，有两个共轭虚根\n";
    }
    if (kind == QuadraticCase::DoubleRoot) {
        out += "X1=X2=-b/(2a)=" + minusB + "/" + twoA + rootEnding(roots[0]) + "\n";
    } else {
        // With b = 0 the leading term is dropped, so the formula starts at "±" instead of "0±".
        const std::string plusMinus = (p[1] == 0 ? "±" : minusB + "±") + n.root(discriminant, 2);
        out += "X=(-b±√Δ)/(2a)=(" + plusMinus + ")/" + twoA + "\n";
        out += "X1" + rootEnding(roots[0]) + "\n";
        out += "X2" + rootEnding(roots[1]) + "\n";
    }
    // (−b/(2a), (4ac − b²)/(4a)) = (−b/(2a), −Δ/(4a)): the abscissa has degree 0, the ordinate degree 1.
    out += "顶点：(-b/(2a), (4ac-b²)/(4a))=(" + fractionWritten(Rational(-p[1], 2 * p[0])) + ", ";
    // For the same equation this is -1/4 times 0.5, or -1/8.
    out += fractionWritten(n.fraction(-discriminant, 4 * p[0], 1)) + ")";
    return out;
}

} // namespace calvenor
