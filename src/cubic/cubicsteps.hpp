// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubiccases.hpp"
#include "exact/equation.hpp"
#include "exact/stepwriting.hpp"

#include <array>
#include <optional>
#include <string>

namespace calvenor {

// The working of a solved a·X³ + b·X² + c·X + d = 0 by Shengjin's formulas, one step a line: the equation
// and its coefficients; A, B, C and Δ with the numbers put in; the case and its formula (一 to 四) with
// its values; a rational root and the factorisation it gives, where there is one; each root with its
// exact form and its value. Every number is exact; "≈" stands only before a root's 15-digit value.
//
// `typed`: the equation the Enter read; `primitive`: its primitive polynomial, whose case analysis
// `cases` is; `rational` and `quotient`: a rational root u/v of it and q with primitive = (v·X − u)·q;
// `roots`: X1, X2, X3 as their fields and tooltips show them.
struct CubicWorking {
    const Equation& typed;
    const Polynomial& primitive;
    const CubicCases& cases;
    const std::optional<Rational>& rational;
    const std::optional<Polynomial>& quotient;
    std::array<RootStep, 3> roots;
};
std::string cubicSteps(const CubicWorking& working);

} // namespace calvenor
