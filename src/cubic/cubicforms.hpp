// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The closed forms Shengjin's formulas give a cubic's roots, with exact numbers in them, simplified.

#include "cubic/cubiccases.hpp"
#include "cubic/cubicsolver.hpp"
#include "exact/radicalform.hpp"

#include <array>
#include <optional>

namespace calvenor {

// The forms of the roots of the primitive integer cubic p (its `cases`), in the fields' order, for a
// cubic without a rational root (the rational root test gives those theirs):
// - OneRealRoot: X1 = (−b − ∛Y1 − ∛Y2)/(3a) with Y1,2 = (P ± 3a·√Δ)/2, P = 2Ab − 3aB, written
//   ∛Y = ∛(4P ± 12a·k√m)/2 for √Δ = k√m, each radicand's content cube-free and its integer part positive
//   (∛(−x) = −∛x), a Y of 0 left out, rational cube roots taken out (m = 1); X2, X3 = (−2b + ∛Y1 + ∛Y2)/(6a)
//   ± √3(∛Y1 − ∛Y2)/(6a)·i, X2 the one with positive imaginary part (∛Y1 − ∛Y2 has the sign of a).
// - ThreeRealRoots: (−b − 2√A·cos φ)/(3a) with θ = arccos T, T = P/(2A√A) as a surd, φ = θ/3,
//   (θ + 2π)/3, (2π − θ)/3: cos φ falls from the first to the third and second, so these are the
//   smallest, the largest and the middle root for a > 0, the reverse for a < 0: the fields' order. For
//   T = ±1/2, ±√3/2, θ is a rational multiple of π and φ is folded into [0, π/2], the sign outside.
//   T = 0 and ±√2/2 only come with a rational root: none here.
// Everything in lowest terms. nullopt for a root whose text would be longer than maxFormLength, and for
// the other cases; a form whose square-free or cube-free parts are unproven comes with simplified false.
std::array<std::optional<CubicForm>, 3> shengjinForms(const Polynomial& p, const CubicCases& cases);

// Gives the roots of `solution`, a cubic without a rational root, their closed forms (shengjinForms)
// where proven: the form's value, evaluated to well over 30 digits with an error bound, rounds to what
// its field shows and to the root certified to 30 digits, and proveForm proves it simplified and an
// exact root.
void proveClosedForms(CubicSolution& solution);

} // namespace calvenor
