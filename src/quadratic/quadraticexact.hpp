// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quadratic/quadraticsolver.hpp"

namespace calvenor {

// Gives the roots of `solution` their exact forms where proven: integers, reduced fractions, real or
// complex simplified surds, each proven to be that root and to round to what its field shows; none for
// polynomials beyond maxExactDigits (after the common factor).
void proveQuadraticForms(QuadraticSolution& solution);

} // namespace calvenor
