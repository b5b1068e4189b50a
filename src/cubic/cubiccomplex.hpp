// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubiccases.hpp"
#include "exact/rootdigits.hpp"

namespace calvenor {

// The non-real pair of the cubic p with one real root (cases.kind OneRealRoot, Δ > 0): the root x + y·i
// with y > 0, each part correctly rounded to `digits` significant digits (ties away from zero).
ComplexDecimal cubicComplexRoot(const Polynomial& p, const CubicCases& cases, int digits);

} // namespace calvenor
