// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticexact.hpp"

#include "exact/surd.hpp"

namespace calvenor {

void proveQuadraticForms(QuadraticSolution& solution) {
    const Polynomial& p = solution.polynomial;
    if (solution.kind() == QuadraticCase::LeadingZero || !withinExactLimit(p)) return;
    // X1 = (−b + √D)/(2a), X2 = (−b − √D)/(2a) as the fields define them; for D < 0 the one with the
    // positive imaginary part first, as they show them.
    const std::array<Surd, 2> roots = quadraticSurds(p, solution.cases.discriminant);
    for (std::size_t i = 0; i < 2; ++i)
        proveForm(solution.roots[i], p, exactNumber(roots[i]));
}

} // namespace calvenor
