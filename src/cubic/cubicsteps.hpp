// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubicsolver.hpp"
#include "exact/equation.hpp"

#include <string>

namespace calvenor {

// The working of a solved a·X³ + b·X² + c·X + d = 0 by Shengjin's formulas, one step a line: the equation
// and its coefficients; A, B, C and Δ with the numbers put in; the case and its formula (一 to 四) with
// its values; a rational root and the factorisation it gives, where there is one; each root with its
// exact form and its value. Every number is exact; "≈" stands only before a root's 15-digit value.
//
// `typed`: the equation the Enter read; `solution`: what it made of it, with the case analysis, the
// rational root and its quotient where there is one, and the roots with their forms as their fields and
// tooltips show them. Empty for a zero leading coefficient.
std::string cubicSteps(const Equation& typed, const CubicSolution& solution);

} // namespace calvenor
