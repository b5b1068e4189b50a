// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/certify.hpp"

#include <array>
#include <optional>
#include <vector>

namespace calvenor {

enum class CubicCase { LeadingZero, TripleRoot, OneRealRoot, DoubleRoot, ThreeRealRoots };

// The case of the integer cubic a·x³ + b·x² + c·x + d (p = {a, b, c, d}) from A = b² − 3ac,
// B = bc − 9ad, C = c² − 3bd and Δ = B² − 4AC: a = 0 LeadingZero; A = B = 0 TripleRoot; otherwise
// Δ = 0 DoubleRoot (A ≠ 0 there), Δ > 0 OneRealRoot, Δ < 0 ThreeRealRoots (A > 0 there).
struct CubicCases {
    CubicCase kind = CubicCase::LeadingZero;
    BigInt A, B, C, delta;
};
CubicCases classifyCubic(const Polynomial& p);

// TripleRoot: −b/(3a).
Rational tripleRoot(const Polynomial& p);
// DoubleRoot: with K = B/A, the simple root −b/a + K and the double root −K/2.
Rational simpleRootBesideDouble(const Polynomial& p, const CubicCases& cases);
Rational doubleRoot(const CubicCases& cases);

// OneRealRoot: Shengjin's ∛Y1 and ∛Y2 = A/∛Y1 for Y1, Y2 = (S ± 3a·√Δ)/2, S = 2Ab − 3aB (so
// Y1·Y2 = A³), the larger Y without cancellation: the estimates of the real root and of the pair.
struct CubeRootEstimates {
    Approx u;
    Approx v;
};
CubeRootEstimates cubeRootEstimates(const Polynomial& p, const CubicCases& cases);

// The isolating intervals of the real roots of the cubic p (its `cases`), ascending: the whole line for
// OneRealRoot, three intervals split at the critical points for ThreeRealRoots; none for the other cases.
std::vector<RootInterval> cubicRootIntervals(const Polynomial& p, const CubicCases& cases);

// Three real roots in ascending order into the fields' order: the smallest, the largest, the middle one
// for a > 0; the largest, the smallest, the middle one for a < 0.
template <class T> std::array<T, 3> fieldOrder(const std::array<T, 3>& ascending, const BigInt& a) {
    if (a > 0) return {ascending[0], ascending[2], ascending[1]};
    return {ascending[2], ascending[0], ascending[1]};
}

} // namespace calvenor
