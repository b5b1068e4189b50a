// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticexact.hpp"

namespace calvenor {

std::array<RootForm, 2> quadraticRootForms(std::string_view at, std::string_view bt, std::string_view ct,
                                           const QuadraticSolution& shown) {
    return quadraticRootForms(parseExactEquation({at, bt, ct}), shown);
}

std::array<RootForm, 2> quadraticRootForms(const Equation& equation, const QuadraticSolution& shown) {
    std::array<RootForm, 2> out;
    // Checked first because the texts of the other cases are no numbers to prove a form against.
    if (shown.kind != QuadraticCase::DoubleRoot && shown.kind != QuadraticCase::TwoRoots) return out;
    const Polynomial& p = equation.coefficients;
    if (p[0] == 0 || !withinExactLimit(p)) return out;
    // X1 = (−b + √D)/(2a), X2 = (−b − √D)/(2a), as the fields define them.
    const auto roots = quadraticSurds(p[0], p[1], p[2]);
    if (!roots) return out;
    // Each root is proven against its own text. A failed proof leaves just that form empty, so
    // callers must test the two separately.
    if (auto f = provenForm(p, (*roots)[0], shown.x1)) out[0] = std::move(*f);
    if (auto f = provenForm(p, (*roots)[1], shown.x2)) out[1] = std::move(*f);
    return out;
}

} // namespace calvenor
