// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubiccases.hpp"

namespace calvenor {

CubicCases classifyCubic(const Polynomial& p) {
    const BigInt &a = p[0], &b = p[1], &c = p[2], &d = p[3];
    CubicCases out;
    if (a == 0) return out;
    out.A = b * b - 3 * a * c;
    out.B = b * c - 9 * a * d;
    out.C = c * c - 3 * b * d;
    if (out.A == 0 && out.B == 0) {
        out.kind = CubicCase::TripleRoot;
        return out;
    }
    out.delta = out.B * out.B - 4 * out.A * out.C;
    out.kind = out.delta == 0  ? CubicCase::DoubleRoot
               : out.delta > 0 ? CubicCase::OneRealRoot
                               : CubicCase::ThreeRealRoots;
    return out;
}

Rational tripleRoot(const Polynomial& p) {
    return Rational(-p[1], 3 * p[0]);
}

Rational simpleRootBesideDouble(const Polynomial& p, const CubicCases& cases) {
    return Rational(cases.B * p[0] - p[1] * cases.A, p[0] * cases.A);
}

Rational doubleRoot(const CubicCases& cases) {
    return Rational(-cases.B, 2 * cases.A);
}

} // namespace calvenor
