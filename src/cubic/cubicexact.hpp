// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubicsolver.hpp"

namespace calvenor {

// Gives the roots of `solution` their exact forms where proven, each proven to be that root and to round
// to what its field shows:
// - triple and double roots are rational;
// - a rational root is found by the rational root test in the isolating intervals of the real roots,
//   however close they lie, and kept on the solution with the quadratic left once it is divided out;
//   the other two roots are that quadratic's (fractions, real or complex surds);
// - with no rational root (one irrational real root, or three irreducible ones) the forms of Shengjin's
//   formulas, nested cube roots or the trigonometric form (proveClosedForms);
// - polynomials beyond maxExactDigits (after the common factor) get none.
void proveCubicForms(CubicSolution& solution);

} // namespace calvenor
