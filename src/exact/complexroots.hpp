// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The non-real roots of integer quadratics, real and imaginary parts each correctly rounded.

#include "exact/certify.hpp"
#include "exact/rootdigits.hpp"

namespace calvenor {

// p = {a, b, c} with D = b² − 4ac < 0 (quadraticDiscriminant): the root −b/(2a) + i·√(−D)/(2|a|), each
// part rounded to `digits` significant digits (ties away from zero).
ComplexDecimal quadraticComplexRoot(const Polynomial& p, const BigInt& D, int digits);

} // namespace calvenor
